// The engine log: sinks, the message event, the build id line of file logs.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/BuildInfo.h"
#include "engine/core/CountingSink.h"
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

// Sinks take the lines they want: the counter only warnings and errors, the stream sink
// everything but traces; a trace is worth making only while some sink or listener takes it.
TEST(LogTest, SinksTakeTheLinesTheyWantAndTracesWaitForATaker) {
  Log log;
  auto counts = std::make_shared<CountingSink>();
  log.AddSink(counts);
  Debug::SetCurrentLog(&log);
  EXPECT_FALSE(Debug::Listened());
  struct FlowOnly : RecorderSink {
    bool Wants(LogType, bool trace) const override { return !trace; }
  };
  auto flowOnly = std::make_shared<FlowOnly>();
  log.AddSink(flowOnly);
  EXPECT_FALSE(Debug::Listened());  // no sink takes traces
  Debug::Log("level started");
  Debug::Trace("Unit Hero send damage");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  EXPECT_EQ(counts->Count(LogType::Warning), 1);
  EXPECT_EQ(counts->Count(LogType::Error), 1);
  EXPECT_EQ(counts->Count(LogType::Info), 0);
  ASSERT_EQ(flowOnly->messages.size(), 3u);
  EXPECT_FALSE(flowOnly->Contains("send damage"));

  auto everything = std::make_shared<RecorderSink>();
  log.AddSink(everything);
  EXPECT_TRUE(Debug::Listened());
  Debug::Trace("Unit Hero send damage");
  EXPECT_TRUE(everything->Contains("send damage"));
  EXPECT_TRUE(everything->messages.back().trace);
  log.RemoveSink(everything);
  EXPECT_FALSE(Debug::Listened());
  // A listener of the message event (the tester console) gets traces too.
  EventToken token = log.MessageReceived.Add([](const std::string&, const std::string&, LogType) {});
  EXPECT_TRUE(Debug::Listened());
  log.MessageReceived.Remove(token);
  Debug::SetCurrentLog(nullptr);
}

// A sink may detach itself, and attach or detach others, while it writes a line: that line
// still reaches every sink that was attached when it began, and the next line the new list.
TEST(LogTest, SinksChangedWhileALineIsWrittenTakeEffectFromTheNextLine) {
  Log log;
  auto later = std::make_shared<RecorderSink>();
  auto other = std::make_shared<RecorderSink>();
  struct Switcher : RecorderSink {
    Log* log = nullptr;
    std::shared_ptr<ILogSink> self, attach, detach;
    void Write(const LogMessage& m) override {
      RecorderSink::Write(m);
      log->RemoveSink(self);
      log->RemoveSink(detach);
      log->AddSink(attach);
    }
  };
  auto switcher = std::make_shared<Switcher>();
  switcher->log = &log;
  switcher->self = switcher;
  switcher->attach = later;
  switcher->detach = other;
  log.AddSink(switcher);
  log.AddSink(other);
  log.Warning("first");
  log.Warning("second");
  switcher->self.reset();  // the log held the only other reference
  EXPECT_EQ(switcher->messages.size(), 1u);
  ASSERT_EQ(other->messages.size(), 1u) << "detached by an earlier sink during the line, it still gets it";
  EXPECT_EQ(other->messages[0].text, "first");
  ASSERT_EQ(later->messages.size(), 1u);
  EXPECT_EQ(later->messages[0].text, "second");
}
