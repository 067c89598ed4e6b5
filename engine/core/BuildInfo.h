#pragma once

// What the build knows about itself. Both values live in one generated source file, so a
// new commit or a moved checkout recompiles that one file and nothing else.
namespace engine {

// The program's version, "<major>.<minor>.<patch>" (the project's version in CMake).
const char* Version();

// The build id every log opens with: "<version>-<git id>".
const char* BuildId();

// The source tree's content folder as the build saw it: the last place the content root
// is looked for, for a program run from its build folder.
const char* SourceContentDir();

}  // namespace engine
