/*
 * Runs a command through fork and /bin/sh with its output sent to files, and follows it by its
 * process id. A status below 0 means the process has not been reaped yet; wait and killnow set it,
 * and the destructor uses it to decide whether to kill. The port is learnt by polling the output
 * file.
 */
#include "support/child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "support/tempdir.h"

namespace fs = std::filesystem;

Child::Child(const fs::path& dir, const std::string& name, const std::string& args) {
  out = dir / (name + ".out");
  err = dir / (name + ".err");
  // With exec the program takes the shell's place, so pid is the program itself: a kill reaches it
  // and /proc shows its own memory.
  start(std::string("exec '") + ZARVO_HEADLESS_EXE + "' --data '" + ZARVO_GAME_DIR + "' --home '" +
        (dir / (name + "-home")).string() + "' " + args);
}

Child Child::command(const fs::path& dir, const std::string& name, const std::string& cmd) {
  Child c;
  c.out = dir / (name + ".out");
  c.err = dir / (name + ".err");
  c.start("exec " + cmd);
  return c;
}

void Child::start(const std::string& cmd) {
  const std::string line = cmd + " >'" + out.string() + "' 2>'" + err.string() + "'";
  pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    // Reached only when the shell cannot be run; _exit keeps the forked copy from running the
    // test's exit handlers or flushing its buffers twice.
    _exit(127);
  }
}

Child::Child(Child&& o) noexcept : pid(o.pid), out(std::move(o.out)), err(std::move(o.err)), status(o.status) {
  // The moved-from object must not kill the process that the new one now owns.
  o.pid = -1;
}

Child::~Child() {
  if (pid > 0 && status < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

int Child::wait(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (status < 0 && std::chrono::steady_clock::now() < until) {
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) == pid) {
      // A death by signal gives 128 whatever the signal was.
      status = WIFEXITED(st) ? WEXITSTATUS(st) : 128;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

void Child::killnow() {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  status = 137;
}

uint16_t Child::port() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    const std::string o = readBytes(out);
    const size_t at = o.find("listening on port ");
    // The newline must be there too, or a half-written 8080 could be read as 80.
    if (at != std::string::npos && o.find('\n', at) != std::string::npos)
      return static_cast<uint16_t>(std::stoi(o.substr(at + 18)));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

long Child::peakkb() const {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string l; std::getline(in, l);)
    if (l.rfind("VmHWM:", 0) == 0) return std::stol(l.substr(6));
  return 0;
}
