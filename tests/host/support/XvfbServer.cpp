/*
 * Starts Xvfb as a child process with posix_spawnp and learns its display number through a pipe:
 * the child gets the write end as its -displayfd, and the parent reads one line from the read end.
 * Any failure leaves a message in failure and the display name empty.
 */
#include "XvfbServer.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vst3host
{
namespace
{
constexpr int startTimeoutMs = 20000;

// Reads the display number line that Xvfb writes once it accepts connections.
std::string readDisplayNumber (int fd)
{
    std::string line;

    // Reads until a newline, waiting up to startTimeoutMs for each chunk; a timeout, end of file
    // or read error gives an empty string, and output "99\n" gives "99".
    while (line.empty() || line.back() != '\n')
    {
        pollfd entry { fd, POLLIN, 0 };

        if (poll (&entry, 1, startTimeoutMs) <= 0)
            return {};

        char buffer[16];
        const auto count = read (fd, buffer, sizeof (buffer));

        if (count <= 0)
            return {};

        line.append (buffer, static_cast<size_t> (count));
    }

    line.pop_back();
    return line;
}
} // namespace

XvfbServer::XvfbServer()
{
    std::array<int, 2> pipeEnds {};

    if (pipe (pipeEnds.data()) != 0)
    {
        failure = std::string ("pipe: ") + std::strerror (errno);
        return;
    }

    const auto writeEnd = std::to_string (pipeEnds[1]);
    std::vector<std::string> arguments { "Xvfb", "-displayfd", writeEnd, "-screen", "0", "1024x768x24",
                                         "-nolisten", "tcp", "-noreset" };
    std::vector<char*> argv;

    for (auto& argument : arguments)
        argv.push_back (argument.data());

    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addclose (&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto spawned = posix_spawnp (&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    // The parent drops its write end at once, so if Xvfb exits without writing, read sees end of
    // file instead of waiting out the timeout.
    close (pipeEnds[1]);

    if (spawned != 0)
    {
        pid = -1;
        close (pipeEnds[0]);
        // posix_spawnp returns the error number itself rather than setting errno.
        failure = std::string ("could not start Xvfb: ") + std::strerror (spawned);
        return;
    }

    const auto number = readDisplayNumber (pipeEnds[0]);
    close (pipeEnds[0]);

    if (number.empty())
        failure = "Xvfb did not report a display";
    else
        displayName = ":" + number;
}

XvfbServer::~XvfbServer()
{
    // pid stays positive when Xvfb started but reported no display, so that child is also
    // terminated, and waitpid reaps it.
    if (pid <= 0)
        return;

    kill (pid, SIGTERM);
    waitpid (pid, nullptr, 0);
}
} // namespace vst3host
