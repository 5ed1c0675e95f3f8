#include "files/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

bool saveFileWhole(const fs::path& file, const std::string& bytes, bool sync, std::string& err) {
  const fs::path tmp = fs::path(file.string() + "." + std::to_string(getpid()) + ".tmp");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    err = std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno);
    return false;
  }
  // The new file keeps the old one's permissions.
  struct stat st;
  if (::stat(file.c_str(), &st) == 0) (void)::fchmod(fd, st.st_mode & 07777);
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = std::string("cannot write ") + tmp.string() + ": " + std::strerror(errno);
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && sync && ::fsync(fd) != 0) {
    err = std::string("cannot write ") + tmp.string() + ": " + std::strerror(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    err = std::string("cannot write ") + tmp.string() + ": " + std::strerror(errno);
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    err = std::string("cannot replace ") + file.string() + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

std::optional<std::string> readFileWhole(const fs::path& file, std::string& err, bool& missing) {
  missing = false;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    missing = true;
    err = "no such file";
    return std::nullopt;
  }
  if (fs::is_directory(file, ec)) {
    err = "is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err = std::string("cannot open: ") + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    err = "read error";
    return std::nullopt;
  }
  return ss.str();
}
