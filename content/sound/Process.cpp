#include "content/sound/Process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace content::sound {

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void close(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
    ~Pipe() {
        close(0);
        close(1);
    }
};

// A tool that exits before reading all of its input must give us EPIPE, not kill the generator.
void ignoreSigpipe() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::vector<uint8_t>& input) {
    ProcessResult result;
    if (argv.empty()) {
        result.err = "no program given";
        return result;
    }
    ignoreSigpipe();
    // Every end is close-on-exec, so a tool started by another job at the same moment cannot hold our
    // pipes open (its copy would keep our reads from ever seeing end-of-file).
    Pipe in, out, err;
    if (!in.open() || !out.open() || !err.open()) {
        result.err = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    in.close(0);
    out.close(1);
    err.close(1);
    if (rc != 0) {
        result.err = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return result;
    }

    fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    if (input.empty()) in.close(1);
    uint8_t chunk[65536];
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        pollfd fds[3];
        int n = 0;
        int inIdx = -1, outIdx = -1, errIdx = -1;
        if (in.fd[1] >= 0) fds[inIdx = n++] = {in.fd[1], POLLOUT, 0};
        if (out.fd[0] >= 0) fds[outIdx = n++] = {out.fd[0], POLLIN, 0};
        if (err.fd[0] >= 0) fds[errIdx = n++] = {err.fd[0], POLLIN, 0};
        if (poll(fds, static_cast<nfds_t>(n), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (inIdx >= 0 && fds[inIdx].revents) {
            ssize_t w = write(in.fd[1], input.data() + written, input.size() - written);
            if (w > 0) written += static_cast<size_t>(w);
            if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) in.close(1);
        }
        auto drain = [&](int idx, Pipe& p, auto&& sink) {
            if (idx < 0 || !fds[idx].revents) return;
            ssize_t r = read(p.fd[0], chunk, sizeof chunk);
            if (r > 0)
                sink(r);
            else if (r == 0 || (errno != EAGAIN && errno != EINTR))
                p.close(0);
        };
        drain(outIdx, out, [&](ssize_t r) { result.out.insert(result.out.end(), chunk, chunk + r); });
        drain(errIdx, err, [&](ssize_t r) { result.err.append(reinterpret_cast<char*>(chunk), size_t(r)); });
    }
    in.close(1);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace content::sound
