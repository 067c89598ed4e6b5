/*
 * Turns text into deterministic Base64 ciphertext and back, and finds or makes the key material
 * behind it. The constructor hashes that material into one key and IV, which Encrypt and Decrypt
 * share, so both sides must start from the same material. ResolveKeyMaterial picks the material
 * and touches the key file only when neither the environment nor the settings supply a value. A
 * new file is made only when opening it says that it does not exist, because a fresh key in place
 * of an unreadable one would cut off the data already saved.
 */
#include "engine/prefs/PrefsCipher.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/FileAccess.h"
#include "engine/prefs/DataDirectory.h"

namespace engine {

namespace {

// Frees the context on each way out of Encrypt and Decrypt, including a step that fails halfway.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// `out` must have room for the full 32 bytes of a digest; the bound in the parameter is not
// checked by the compiler.
void Sha256(const void* data, std::size_t size, unsigned char out[32]) {
  unsigned int length = 0;
  EVP_Digest(data, size, out, &length, EVP_sha256(), nullptr);
}

// '=' is left out on purpose: Base64Decode counts the padding first and tests only the characters
// before it.
bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Reads the whole key file; nullopt when it cannot be read (logged).
std::optional<std::string> ReadKeyFile(const std::string& path, int fd) {
  struct stat st {};
  // The checks use the open descriptor, not the path, so they describe the same file that is read
  // below.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 4096) {
    Debug::LogError("Saved data key file " + path + " is not a small regular file");
    return std::nullopt;
  }
  // 077 covers the group and other bits: mode 0640 leaves 040 and is tightened, mode 0600 leaves 0
  // and passes.
  if ((st.st_mode & 077) != 0) {
    Debug::LogWarning("Saved data key file " + path + " was readable by others; it is now owner-only");
    fchmod(fd, 0600);
  }
  std::string text;
  char buffer[512];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal can interrupt the read before any byte arrives; that is no failure, so it is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Debug::LogError("Saved data key file " + path + " cannot be read: " + std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  // The buffer still holds key text. OPENSSL_cleanse is used because a plain memset of a dying
  // buffer may be optimized away.
  OPENSSL_cleanse(buffer, sizeof buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  // The trimming above drops the newline that CreateKeyFile adds, so later runs hash the same
  // material as the run that made the file. Leading spaces stay part of the key.
  if (text.empty()) {
    Debug::LogError("Saved data key file " + path + " is empty");
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> OpenExistingKey(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  auto text = ReadKeyFile(path, fd);
  ::close(fd);
  return text;
}

// Makes the key file: written and synced under a temporary name, then linked into place, so
// the file appears whole or not at all and an existing one is never replaced.
std::optional<std::string> CreateKeyFile(const std::string& dir, const std::string& path) {
  auto material = PrefsCipher::RandomKeyMaterial();
  if (!material) {
    Debug::LogError("No random key could be made for the saved data");
    return std::nullopt;
  }
  // The process id keeps two runs that start together from writing the same temporary file. It
  // lies beside the final path because a hard link cannot cross file systems.
  std::string temp = path + ".tmp." + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 && errno == EEXIST) {
    ::unlink(temp.c_str());  // left over from a run that stopped here
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  }
  if (fd < 0) {
    Debug::LogError("Saved data key file " + path + " cannot be made: " + std::strerror(errno));
    return std::nullopt;
  }
  // The contents are synced before the name is linked, or a power loss could leave the final name
  // on an incomplete key.
  bool written = WriteAll(fd, *material + "\n") && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    Debug::LogError("Saved data key file " + path + " cannot be written: " + std::strerror(errno));
    return std::nullopt;
  }
  // link fails with EEXIST when the path is taken, where rename would replace the other run's key.
  int linked = ::link(temp.c_str(), path.c_str());
  // Saved at once, because the unlink that follows may change errno.
  int linkError = errno;
  ::unlink(temp.c_str());
  if (linked != 0) {
    // The material made here is dropped and the winner's is read, so both runs use one key.
    if (linkError == EEXIST) return OpenExistingKey(path);  // another run made it first
    // A file system without hard links: create the file in place, still never replacing one.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) return OpenExistingKey(path);
      Debug::LogError("Saved data key file " + path + " cannot be made: " + std::strerror(errno));
      return std::nullopt;
    }
    written = WriteAll(fd, *material + "\n") && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
      Debug::LogError("Saved data key file " + path + " cannot be written: " + std::strerror(errno));
      return std::nullopt;
    }
  }
  // Syncing the directory makes the new name itself durable. It is best effort: the key is
  // returned even if the directory cannot be opened.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  Debug::Log("Made a new key for the encrypted saved data in " + path);
  return material;
}

}  // namespace

PrefsCipher::PrefsCipher(std::string_view keyMaterial) {
  // Hashing lets material of any length fill the 32 bytes that AES-256 needs.
  Sha256(keyMaterial.data(), keyMaterial.size(), _key);
  unsigned char ivDigest[32];
  Sha256(_key, sizeof _key, ivDigest);
  // CBC takes an IV of one 16-byte block, so the second half of the digest is unused.
  std::memcpy(_iv, ivDigest, sizeof _iv);
  OPENSSL_cleanse(ivDigest, sizeof ivDigest);
}

PrefsCipher::~PrefsCipher() {
  OPENSSL_cleanse(_key, sizeof _key);
  OPENSSL_cleanse(_iv, sizeof _iv);
}

std::string PrefsCipher::Encrypt(std::string_view text) const {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  // Padding adds 1 to 16 bytes: 5 bytes of text become 16, and 16 become 32. One spare block is
  // therefore enough.
  std::string out(text.size() + 16, '\0');
  int length = 0;
  int finalLength = 0;
  auto* data = reinterpret_cast<unsigned char*>(out.data());
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, _key, _iv) == 1 &&
            EVP_EncryptUpdate(ctx.get(), data, &length, reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<int>(text.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx.get(), data + length, &finalLength) == 1;
  if (!ok) {
    Debug::LogError("The saved data cipher failed");
    return {};
  }
  // For 20 bytes of text, the update writes 16 and the final step 16 more, so 36 shrinks to 32,
  // which Base64 turns into 44 characters.
  out.resize(static_cast<std::size_t>(length + finalLength));
  return Base64Encode(out);
}

std::optional<std::string> PrefsCipher::Decrypt(std::string_view cipherText) const {
  auto bytes = Base64Decode(cipherText);
  // Empty input is refused because even an empty text enciphers to one whole block of padding.
  if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new());
  std::string out(bytes->size() + 16, '\0');
  int length = 0;
  int finalLength = 0;
  auto* data = reinterpret_cast<unsigned char*>(out.data());
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, _key, _iv) == 1 &&
            EVP_DecryptUpdate(ctx.get(), data, &length, reinterpret_cast<const unsigned char*>(bytes->data()),
                              static_cast<int>(bytes->size())) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), data + length, &finalLength) == 1;
  if (!ok) return std::nullopt;
  // The plain text is shorter than the buffer by the padding and the spare block, and only the two
  // lengths tell by how much.
  out.resize(static_cast<std::size_t>(length + finalLength));
  return out;
}

std::string PrefsCipher::Base64Encode(std::string_view bytes) {
  // The extra byte is for the NUL that EVP_EncodeBlock writes. 4 bytes give 4 * ((4 + 2) / 3) = 8
  // characters; the returned count leaves the NUL out, so the resize drops it.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> PrefsCipher::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // "QQ==" has padding 2 and "QUI=" has 1. A third '=' is not counted, so "Q===" fails the
  // alphabet check below.
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsBase64Char(text[i])) return std::nullopt;
  }
  if (text.empty()) return std::string();
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // EVP_DecodeBlock counts padding as decoded zero bytes: "QQ==" yields 3, which matches the
  // buffer, and the resize then cuts it to the 1 real byte.
  if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
  out.resize(out.size() - padding);
  return out;
}

std::optional<std::string> PrefsCipher::RandomKeyMaterial() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return std::nullopt;
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  // High half first: the byte 0xA7 becomes "a7".
  for (unsigned char b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 15]);
  }
  OPENSSL_cleanse(bytes, sizeof bytes);
  return hex;
}

std::optional<std::string> PrefsCipher::ResolveKeyMaterial(const std::string& dataDir,
                                                          const std::string& settingsKeyMaterial, std::string* source) {
  auto from = [source](std::string text) {
    if (source) *source = std::move(text);
  };
  const char* fromEnv = std::getenv(KeyEnvironmentVariable);
  // A variable that is set but empty counts as absent, so the settings value gets its turn.
  if (fromEnv && *fromEnv) {
    from(KeyEnvironmentVariable);
    return std::string(fromEnv);
  }
  if (!settingsKeyMaterial.empty()) {
    from("the settings file");
    return settingsKeyMaterial;
  }
  if (dataDir.empty()) {
    from("a random key for this run");
    return RandomKeyMaterial();
  }

  std::string path = JoinPath(dataDir, KeyFileName);
  RemoveStaleTempFiles(dataDir, KeyFileName);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    // A file that opens but cannot be used gives nullopt here and does not fall through to making
    // a new key.
    auto text = ReadKeyFile(path, fd);
    ::close(fd);
    from("the key file " + path);
    return text;
  }
  // errno still belongs to the open above, so no call may come between them. Only a missing file
  // goes on to creation; a permission error or a symbolic link stops here.
  if (errno != ENOENT) {
    Debug::LogError("Saved data key file " + path + " cannot be opened: " + std::strerror(errno));
    return std::nullopt;
  }
  // Set before the attempt, so the caller can name the file even when making it fails.
  from("the new key file " + path);
  return CreateKeyFile(dataDir, path);
}

}  // namespace engine
