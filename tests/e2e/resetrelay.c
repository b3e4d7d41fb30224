/* resetrelay X_SOCKET NUMBER_FILE REFUSE_MS REFUSE_COUNT DROP...: an X display that resets
 * under one connection. Relays TCP display N (127.0.0.1, port 6000 + N) to the X server's
 * local socket and drops each connection whose place in the order (from 1) is a DROP, as
 * a server does that resets while it takes a client. A reset takes a while: after a drop
 * every new connection is closed at once, as the resetting server refuses them, until
 * REFUSE_MS have passed and at least REFUSE_COUNT have been refused. Says on stderr, one
 * line each, "dropped connection K", "refused connection K", "relayed connection K" and,
 * when a relayed one ends, "closed connection K".
 * Writes the first free display number from 120 up to NUMBER_FILE once it listens, and
 * runs until it is killed. */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#define MAX_PAIRS 64

static int peer[2 * MAX_PAIRS + 1];
static int place[2 * MAX_PAIRS + 1]; /* the connection's place in the order */

static int drop_wanted(int taken, int argc, char** argv) {
    for (int i = 5; i < argc; ++i)
        if (atoi(argv[i]) == taken) return 1;
    return 0;
}

static int write_all(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, (size_t)size);
        if (n <= 0) return 0;
        data += n;
        size -= n;
    }
    return 1;
}

static long long now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const long long refuse_ms = atoll(argv[3]);
    const int refuse_count = atoi(argv[4]);
    long long refuse_until = -1;
    int to_refuse = 0;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in at;
    memset(&at, 0, sizeof at);
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int number = 120;
    for (; number < 200; ++number) {
        at.sin_port = htons((unsigned short)(6000 + number));
        if (bind(listener, (struct sockaddr*)&at, sizeof at) == 0) break;
    }
    if (number == 200 || listen(listener, 16) != 0) {
        fprintf(stderr, "resetrelay: no free display number\n");
        return 1;
    }
    /* Under a fresh name, then renamed into place: the check that waits for the number
     * never reads half of it, and nothing standing at the name is followed. */
    char temp[4096];
    if (snprintf(temp, sizeof temp, "%s.%d", argv[2], (int)getpid()) >= (int)sizeof temp) return 1;
    const int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) return 1;
    char line[16];
    const int length = snprintf(line, sizeof line, "%d\n", number);
    const int written = write_all(fd, line, length);
    if (close(fd) != 0 || !written || rename(temp, argv[2]) != 0) {
        unlink(temp);
        return 1;
    }

    struct pollfd fds[2 * MAX_PAIRS + 1];
    int count = 1, taken = 0;
    fds[0].fd = listener;
    fds[0].events = POLLIN;
    char buffer[65536];
    for (;;) {
        if (poll(fds, (nfds_t)count, -1) < 0) continue;
        if (fds[0].revents & POLLIN) {
            const int client = accept(listener, NULL, NULL);
            if (client < 0) continue;
            ++taken;
            const int reset = drop_wanted(taken, argc, argv);
            if (reset || count + 2 > 2 * MAX_PAIRS + 1) {
                close(client);
                fprintf(stderr, "dropped connection %d\n", taken);
                if (reset) {
                    refuse_until = now_ms() + refuse_ms;
                    to_refuse = refuse_count;
                }
                continue;
            }
            if (to_refuse > 0 || now_ms() < refuse_until) {
                close(client);
                if (to_refuse > 0) --to_refuse;
                fprintf(stderr, "refused connection %d\n", taken);
                continue;
            }
            const int server = socket(AF_UNIX, SOCK_STREAM, 0);
            struct sockaddr_un to;
            memset(&to, 0, sizeof to);
            to.sun_family = AF_UNIX;
            strncpy(to.sun_path, argv[1], sizeof to.sun_path - 1);
            if (server < 0 || connect(server, (struct sockaddr*)&to, sizeof to) != 0) {
                close(client);
                if (server >= 0) close(server);
                continue;
            }
            fprintf(stderr, "relayed connection %d\n", taken);
            fds[count] = (struct pollfd){client, POLLIN, 0};
            fds[count + 1] = (struct pollfd){server, POLLIN, 0};
            peer[count] = count + 1;
            peer[count + 1] = count;
            place[count] = place[count + 1] = taken;
            count += 2;
        }
        for (int i = 1; i < count; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0 && write_all(fds[peer[i]].fd, buffer, n)) continue;
            /* One side gone: the pair is closed and the last pair takes its place. */
            const int first = i < peer[i] ? i : peer[i];
            fprintf(stderr, "closed connection %d\n", place[first]);
            close(fds[first].fd);
            close(fds[first + 1].fd);
            if (first != count - 2) {
                fds[first] = fds[count - 2];
                fds[first + 1] = fds[count - 1];
                place[first] = place[first + 1] = place[count - 2];
            }
            count -= 2;
            break;
        }
    }
}
