#pragma once
// Small files the game reads from outside (content, remote values, the session count) and
// writes beside its saves, handled so that whatever sits at a path cannot hang, flood or
// half-write them.
//
// ReadSmallFile(path, maxBytes): opens without waiting (O_NONBLOCK, so a FIFO without a
// writer cannot block the frame), refuses anything but a regular file (a FIFO, a device such
// as /dev/zero, a directory) and a file larger than `maxBytes` before reading any of it, and
// never reads more than `maxBytes` even from a file that grows meanwhile.
//
// WriteFileReplacing(path, text, mode): writes `text` to `path` + ".tmp." + pid, syncs it,
// then renames it over `path` and syncs the directory, so a kill at any moment leaves either
// the old file or the new one, whole. The temporary file is removed on failure.
//
// RemoveStaleTempFiles(dir, name): removes `name` + ".tmp." + pid files in `dir` that a
// killed run left behind (the pid is no running process, or is this one, which writes none
// yet when it calls this at start-up).

#include <cstddef>
#include <string>

namespace engine {

enum class FileReadStatus { Ok, Missing, Refused };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Missing;
  std::string text;   // the whole file, when Ok
  std::string error;  // why, when Refused: "is a FIFO, not a regular file", "is 9000000 bytes (at most 1048576)"
};

FileReadResult ReadSmallFile(const std::string& path, std::size_t maxBytes);

// False with `error` saying why (the old file, if any, is then left as it was).
bool WriteFileReplacing(const std::string& path, const std::string& text, unsigned mode, std::string* error = nullptr);

// How many files were removed.
int RemoveStaleTempFiles(const std::string& dir, const std::string& name);

// Writes all of `text` to `fd`, going on after short writes and signals; false on an error.
bool WriteAll(int fd, const std::string& text);

}  // namespace engine
