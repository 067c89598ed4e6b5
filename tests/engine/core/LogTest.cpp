// The engine log: sinks, the message event, the build id line of file logs.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/BuildInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

using namespace engine;

TEST(LogTest, SinksAndEventSeeEveryLineInOrder) {
  Log log;
  auto rec = std::make_shared<RecorderSink>();
  log.AddSink(rec);
  std::vector<LogType> seen;
  log.MessageReceived.Add([&](const std::string&, const std::string&, LogType t) { seen.push_back(t); });
  Debug::SetCurrentLog(&log);
  Debug::Log("hello");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::SetCurrentLog(nullptr);
  ASSERT_EQ(rec->messages.size(), 3u);
  EXPECT_EQ(rec->messages[1].text, "careful");
  EXPECT_EQ(seen, (std::vector<LogType>{LogType::Info, LogType::Warning, LogType::Error}));
  EXPECT_EQ(rec->Count(LogType::Error), 1);
}

TEST(LogTest, FileSinkOpensWithTheBuildId) {
  char path[] = "/tmp/sidebrawl-log-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    Log log;
    log.AddSink(std::make_shared<FileSink>(path));
    log.Warning("disk line");
  }
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  std::remove(path);
  EXPECT_NE(first.find(BuildId()), std::string::npos);
  EXPECT_EQ(second, "[warning] disk line");
}
