/*
 * Reads small files whole and replaces files in one step, on POSIX descriptors. Reading checks the
 * opened descriptor rather than the path, so the file that was examined is the one read. Writing
 * fills a temporary file beside the target whose name ends in the process id, and cleanup uses
 * that id to spare files of running processes. Error messages come from errno, which has to
 * survive until they are built.
 */
#include "engine/core/FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// "save.dat" gives ".", "/save.dat" gives "/" and "/data/save.dat" gives "/data".
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

FileReadResult ReadSmallFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Only ENOENT keeps the default Missing status; other causes, such as lacking permission,
    // become Refused.
    if (errno == ENOENT) return result;
    result.status = FileReadStatus::Refused;
    result.error = std::string("cannot be opened: ") + std::strerror(errno);
    return result;
  }
  struct stat st {};
  // Refused stands until the loop below reaches end of file, so the error branches only fill in
  // the message.
  result.status = FileReadStatus::Refused;
  if (::fstat(fd, &st) != 0) {
    result.error = std::string("cannot be examined: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result.error = std::string("is ") + KindOf(st.st_mode) + ", not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    result.error = "is " + std::to_string(st.st_size) + " bytes (at most " + std::to_string(maxBytes) + ")";
  } else {
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = std::string("cannot be read: ") + std::strerror(errno);
        break;
      }
      if (n == 0) {
        result.status = FileReadStatus::Ok;
        result.text = std::move(text);
        break;
      }
      // Tested before appending, so the text stays within the limit: with maxBytes 100 and 80
      // bytes held, a read of 30 is refused while one of 20 still fits.
      if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
        result.error = "grew past " + std::to_string(maxBytes) + " bytes while being read";
        break;
      }
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return result;
}

bool WriteFileReplacing(const std::string& path, const std::string& text, unsigned mode, std::string* error) {
  const std::string temp = path + ".tmp." + std::to_string(::getpid());
  auto fail = [&](const char* what) {
    if (error) *error = temp + " " + what + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, static_cast<mode_t>(mode));
  if (fd < 0) return fail("cannot be made");
  // Synced before the rename, so the final name does not come to point at data that has yet to
  // reach the disk.
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Kept because close may change errno before fail reads it.
  int writeError = errno;
  ::close(fd);
  if (!written) {
    errno = writeError;
    return fail("cannot be written");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot be renamed into place");
  int dirFd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

int RemoveStaleTempFiles(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  const std::string prefix = name + ".tmp.";
  int removed = 0;
  while (dirent* entry = ::readdir(d)) {
    const std::string file = entry->d_name;
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = file.substr(prefix.size());
    // Nine digits at most (999999999) fit a pid_t and cannot overflow stol.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 sends nothing and only tests that the process exists; EPERM means it exists but may
    // not be signalled by us. Pid 0 is excluded because kill would take it as the caller's process
    // group.
    const bool running = pid != ::getpid() && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
    if (running) continue;  // another run may be writing it right now
    if (::unlinkat(::dirfd(d), file.c_str(), 0) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace engine
