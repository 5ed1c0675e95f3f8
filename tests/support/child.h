// A program run in the background for a test, its output in files: a
// zarvo-headless run (with a home folder of its own) or any other command.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

struct Child {
  // zarvo-headless with `args`, the game's data and `dir`/NAME-home as home.
  Child(const std::filesystem::path& dir, const std::string& name, const std::string& args);
  // Any command line (run by /bin/sh), its output in `dir`/NAME.out and .err.
  static Child command(const std::filesystem::path& dir, const std::string& name, const std::string& cmd);
  ~Child();
  Child(Child&& o) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // The exit status, or -1 when it has not ended within `limit`.
  int wait(std::chrono::milliseconds limit);
  void killnow();
  // The port a host listens on, read from what it printed ("listening on
  // port N"); 0 when it says nothing within 30 s.
  uint16_t port();
  // The most memory the program has held so far (VmHWM), kB; 0 once it ended.
  long peakkb() const;

  pid_t pid = -1;
  std::filesystem::path out, err;
  int status = -1;

 private:
  Child() = default;
  void start(const std::string& cmd);
};
