/*
 * Turns the static Debug calls into lines on one log. The info, warning and error forms all pass
 * through Write, which looks up the current log afresh on each call, so a change of engine takes
 * effect with the next line. While no log is set, lines go to a fallback made on first use.
 */
#include "engine/core/Debug.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
engine::Log* g_currentLog = nullptr;

engine::Log& FallbackLog() {
  static engine::Log* log = [] {
    // Held by a plain pointer and not deleted, so lines written while static objects are destroyed
    // at exit still have a log.
    auto* l = new engine::Log();
    l->AddSink(std::make_shared<StdStreamSink>());
    return l;
  }();
  return *log;
}

std::string WithContext(const std::string& text, const Object* context) {
  if (!context) return text;
  return text + " (" + context->GetName() + ")";
}
}  // namespace

engine::Log& Debug::CurrentLog() { return g_currentLog ? *g_currentLog : FallbackLog(); }
void Debug::SetCurrentLog(engine::Log* log) { g_currentLog = log; }

void Debug::Write(LogType type, const std::string& text) { CurrentLog().Write(type, text); }
void Debug::Trace(const std::string& text) { CurrentLog().Trace(text); }
bool Debug::Listened() { return CurrentLog().WantsTraces(); }
void Debug::Log(const std::string& text) { Write(LogType::Info, text); }
void Debug::Log(const std::string& text, const Object* c) { Write(LogType::Info, WithContext(text, c)); }
void Debug::LogWarning(const std::string& text) { Write(LogType::Warning, text); }
void Debug::LogWarning(const std::string& text, const Object* c) { Write(LogType::Warning, WithContext(text, c)); }
void Debug::LogError(const std::string& text) { Write(LogType::Error, text); }
void Debug::LogError(const std::string& text, const Object* c) { Write(LogType::Error, WithContext(text, c)); }

void ReportEventHandlerException(const char* what) {
  Debug::LogError(std::string("Exception in an event handler: ") + what);
}

}  // namespace engine
