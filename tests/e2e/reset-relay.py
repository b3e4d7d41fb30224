#!/usr/bin/env python3
"""An X display that resets under one connection: relays TCP display NUMBER (port 6000 + N,
on 127.0.0.1) to the X server's local socket, and drops each connection whose place in
the order is in DROPS, as a server does that resets while it takes a client.

    reset-relay.py X_SOCKET NUMBER_FILE DROPS...

The first free display number from 120 up is written to NUMBER_FILE once it listens; the
places count from 1. Runs until it is killed.
"""
import selectors
import socket
import sys


def main():
    target, number_file = sys.argv[1], sys.argv[2]
    drops = {int(n) for n in sys.argv[3:]}
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    for number in range(120, 200):
        try:
            listener.bind(("127.0.0.1", 6000 + number))
            break
        except OSError:
            continue
    else:
        sys.exit("reset-relay: no free display number")
    listener.listen(16)
    with open(number_file, "w") as f:
        f.write(f"{number}\n")
    sel = selectors.DefaultSelector()
    sel.register(listener, selectors.EVENT_READ, None)
    taken = 0
    while True:
        for key, _ in sel.select():
            if key.data is None:
                client, _ = listener.accept()
                taken += 1
                if taken in drops:
                    client.close()
                    print(f"dropped connection {taken}", file=sys.stderr, flush=True)
                    continue
                server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                server.connect(target)
                sel.register(client, selectors.EVENT_READ, server)
                sel.register(server, selectors.EVENT_READ, client)
                continue
            source, other = key.fileobj, key.data
            try:
                data = source.recv(65536)
            except OSError:
                data = b""
            if data:
                try:
                    other.sendall(data)
                    continue
                except OSError:
                    pass
            for s in (source, other):
                try:
                    sel.unregister(s)
                except (KeyError, ValueError):
                    pass
                s.close()


if __name__ == "__main__":
    main()
