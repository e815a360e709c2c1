#include "annex/bounded_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// AddressSanitizer, as GCC and clang each tell it.
#if defined(__SANITIZE_ADDRESS__)
#define TARVELO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVELO_ADDRESS_SANITIZER 1
#endif
#endif

namespace annex {
#if !defined(TARVELO_RUN_IN_PROCESS)
namespace {

constexpr int kOutOfMemoryStatus = 3;
constexpr int kFailedStatus = 4;
// How often the child's memory is looked at while it is quiet.
constexpr int kWatchMilliseconds = 20;

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) ::_exit(kFailedStatus);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// A process's address space and resident memory in bytes, from /proc;
// zeros when they cannot be read.
struct Memory {
  std::size_t addressSpace = 0, resident = 0;
};

Memory memoryOf(pid_t process) {
  const std::string path = "/proc/" + std::to_string(process) + "/statm";
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return {};
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(file, "%lu %lu", &size, &resident);
  std::fclose(file);
  if (read != 2) return {};
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return {size * page, resident * page};
}

// The child's address space ceiling, for its abort handler.
rlim_t gCeiling = 0;

// The child's address space in bytes, read with system calls alone: this
// runs in a signal handler.
std::size_t addressSpaceInHandler() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[64] = {};
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  std::size_t pages = 0;
  for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) pages = pages * 10 + static_cast<std::size_t>(text[i] - '0');
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// poppler's allocator aborts when an allocation fails rather than throwing:
// an abort with the address space near its ceiling is the budget spent.
void onAbort(int) {
  const std::size_t margin = std::size_t{16} << 20;
  if (gCeiling != 0 && addressSpaceInHandler() + margin >= gCeiling) ::_exit(kOutOfMemoryStatus);
  ::_exit(kFailedStatus);
}

[[noreturn]] void runChild(int fd, const std::function<std::string()>& work, const Budget& budget) {
#if !defined(TARVELO_ADDRESS_SANITIZER)
  // A hard ceiling; the sanitizer's shadow memory needs a far larger
  // address space, so under it the parent's watch alone keeps the budget.
  // The child starts with the caller's address space, which the budget
  // comes on top of.
  const rlim_t most = memoryOf(::getpid()).addressSpace + budget.memoryBytes;
  const rlimit limit{most, most};
  ::setrlimit(RLIMIT_AS, &limit);
  gCeiling = most;
  ::signal(SIGABRT, onAbort);
#else
  (void)budget;
#endif
  int status = 0;
  try {
    writeAll(fd, work());
  } catch (const std::bad_alloc&) {
    status = kOutOfMemoryStatus;
  } catch (...) {
    status = kFailedStatus;
  }
  ::_exit(status);
}

int waitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace
#endif

RunResult runBounded(const std::function<std::string()>& work, const Budget& budget) {
#if defined(TARVELO_RUN_IN_PROCESS)
  // A fuzzer must see a crash of the work where it happens, and learn from
  // the paths it takes: no child, no budget.
  (void)budget;
  try {
    return {RunEnd::Done, work()};
  } catch (const std::bad_alloc&) {
    return {RunEnd::OutOfMemory, {}};
  }
#else
  // The child starts with the caller's pages: the budget comes on top.
  const std::size_t residentAtStart = memoryOf(::getpid()).resident;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::bad_alloc();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    throw std::bad_alloc();
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    runChild(pipeEnds[1], work, budget);
  }
  ::close(pipeEnds[1]);
  RunResult result;
  std::optional<RunEnd> stopped;
  const auto deadline = std::chrono::steady_clock::now() + budget.time;
  char buffer[65536];
  while (true) {
    if (memoryOf(child).resident > residentAtStart + budget.memoryBytes) {
      stopped = RunEnd::OutOfMemory;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      stopped = RunEnd::OutOfTime;
      break;
    }
    pollfd watched{pipeEnds[0], POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), kWatchMilliseconds)));
    if (ready <= 0) continue;
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(got));
    if (result.output.size() > budget.memoryBytes) {
      stopped = RunEnd::OutOfMemory;
      break;
    }
  }
  ::close(pipeEnds[0]);
  if (stopped) ::kill(child, SIGKILL);
  const int status = waitFor(child);
  if (stopped) result.end = *stopped;
  else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) result.end = RunEnd::Done;
  else if (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemoryStatus) result.end = RunEnd::OutOfMemory;
  else result.end = RunEnd::Failed;
  if (result.end != RunEnd::Done) result.output.clear();
  return result;
#endif
}

}  // namespace annex
