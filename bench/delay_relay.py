#!/usr/bin/env python3
"""A TCP relay on 127.0.0.1 that makes loopback look like a distant link.

    bench/delay_relay.py --listen PORT --target PORT --delay-ms MS [--rate BYTES_PER_S]

Every connection accepted on 127.0.0.1:PORT gets its own connection to
127.0.0.1:TARGET, and the bytes go both ways through it. Each chunk read is
written to the other side MS milliseconds later (one way, so a round trip gains
twice MS). Chunks keep their order, and the delay is not paid once per chunk:
each direction keeps a queue of chunks stamped with the time they are due, so a
chunk read at time t leaves at t + MS however many are waiting before it.

--rate caps each direction of each connection at that many bytes a second, as
a link of that speed would: a chunk first waits for the link to be free, takes its length / rate to
go through, then the delay.

An end of stream (half close) and a closed or reset connection reach the other
side after the same delay. Reading from a side pauses while more than 32 MB
wait in its queue, so a slow reader holds back the sender as it would over a
network.

Prints "ready" on standard output once it listens; runs until killed.
Python's standard library only.
"""

import argparse
import asyncio
import collections
import select
import selectors
import signal
import socket
import sys

# Bytes waiting in one direction's queue above which its source stops being
# read, and below which reading resumes. Well above what an SSH connection keeps
# in flight, so the cap itself never slows a transfer at tens of milliseconds.
QUEUE_HIGH = 32 * 1024 * 1024
QUEUE_LOW = 16 * 1024 * 1024

# Markers queued after the data: the source ended its stream (half close), or
# its connection is gone (closed or reset) and the other side is closed too.
END_OF_STREAM = object()
CLOSED = object()


class PreciseEpollSelector(selectors.EpollSelector):
    """epoll with timeouts to the microsecond, not the millisecond.

    epoll_wait counts its timeout in whole milliseconds, rounded up, so every
    chunk would leave up to a millisecond late, which at small delays is
    most of the delay. The wait for the next due chunk is done by select() on
    the epoll descriptor alone (readable as soon as any socket is), which
    takes microseconds; epoll then collects the events without waiting. Only
    one descriptor goes to select(), so there is no limit on connections.
    """

    def select(self, timeout=None):
        if timeout is not None and timeout > 0:
            select.select([self._selector.fileno()], [], [], timeout)
            timeout = 0
        return super().select(timeout)


def set_nodelay(transport):
    sock = transport.get_extra_info("socket")
    if sock is not None:
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)


class Direction:
    """The bytes one side sends the other, each held until its due time."""

    def __init__(self, loop, delay, rate, pair):
        self.loop = loop
        self.delay = delay
        self.rate = rate
        self.pair = pair
        self.source = None  # transport read from
        self.target = None  # transport written to
        self.queue = collections.deque()  # (due time, bytes or a marker)
        self.queued_bytes = 0
        self.link_free = 0.0  # with --rate: when the link has sent what it holds
        self.timer = None
        self.source_paused = False
        self.target_paused = False
        self.ended = False  # an end marker is queued: nothing more is taken
        self.finished = False  # the end has reached the target

    def due_time(self, length):
        now = self.loop.time()
        if self.rate:
            self.link_free = max(now, self.link_free) + length / self.rate
            return self.link_free + self.delay
        return now + self.delay

    def push(self, data):
        if self.ended:
            return
        self.queue.append((self.due_time(len(data)), data))
        self.queued_bytes += len(data)
        if self.queued_bytes > QUEUE_HIGH and not self.source_paused:
            self.source_paused = True
            self.source.pause_reading()
        self.schedule()

    def push_end(self, marker):
        if self.ended:
            return
        self.ended = True
        self.queue.append((self.due_time(0), marker))
        self.schedule()

    def schedule(self):
        if self.timer is None and self.queue and not self.target_paused and self.target is not None:
            self.timer = self.loop.call_at(self.queue[0][0], self.flush)

    def flush(self):
        """Writes every chunk that is due, in order; waits for the rest."""
        self.timer = None
        now = self.loop.time()
        while self.queue and self.queue[0][0] <= now and not self.target_paused:
            _, item = self.queue.popleft()
            if item is END_OF_STREAM:
                self.finished = True
                if not self.target.is_closing() and self.target.can_write_eof():
                    try:
                        self.target.write_eof()
                    except OSError:
                        self.target.abort()
                self.pair.direction_finished()
                return
            if item is CLOSED:
                self.finished = True
                self.pair.close()
                return
            self.queued_bytes -= len(item)
            if not self.target.is_closing():
                # May call pause_writing at once, which stops this loop.
                self.target.write(item)
        if self.source_paused and self.queued_bytes < QUEUE_LOW:
            self.source_paused = False
            if not self.source.is_closing():
                self.source.resume_reading()
        self.schedule()

    def pause(self):
        self.target_paused = True
        if self.timer is not None:
            self.timer.cancel()
            self.timer = None

    def resume(self):
        self.target_paused = False
        # Chunks that fell due meanwhile go at once.
        if self.queue and self.timer is None:
            self.timer = self.loop.call_soon(self.flush)

    def discard(self):
        """The target is gone: nothing queued can be delivered any more."""
        if self.timer is not None:
            self.timer.cancel()
            self.timer = None
        self.queue.clear()
        self.queued_bytes = 0
        self.ended = self.finished = True


class Side(asyncio.Protocol):
    """One of the two connections of a pair: the client's or the target's."""

    def __init__(self, pair, outgoing, incoming):
        self.pair = pair
        self.outgoing = outgoing  # what this side sends
        self.incoming = incoming  # what this side receives
        self.transport = None

    def connection_made(self, transport):
        self.transport = transport
        set_nodelay(transport)
        self.outgoing.source = transport
        self.incoming.target = transport
        self.incoming.schedule()

    def data_received(self, data):
        self.outgoing.push(data)

    def eof_received(self):
        self.outgoing.push_end(END_OF_STREAM)
        return True  # keep the connection open for the other direction

    def pause_writing(self):
        self.incoming.pause()

    def resume_writing(self):
        self.incoming.resume()

    def connection_lost(self, exc):
        self.incoming.discard()
        if self.outgoing.ended:
            # Its stream had ended: what is still queued goes on, and the pair
            # closes once it is through (or now, if it already is).
            self.pair.direction_finished()
        else:
            # Closed without an end of stream (reset, or an error): the other
            # side is closed once the data read before it has gone through.
            self.outgoing.push_end(CLOSED)


class ClientSide(Side):
    def connection_made(self, transport):
        super().connection_made(transport)
        self.pair.start(transport)


class Pair:
    """A client connection and its connection to the target."""

    def __init__(self, loop, target_port, delay, rate):
        self.loop = loop
        self.target_port = target_port
        self.upstream = Direction(loop, delay, rate, self)  # client to target
        self.downstream = Direction(loop, delay, rate, self)  # target to client
        self.client = ClientSide(self, self.upstream, self.downstream)
        self.server = Side(self, self.downstream, self.upstream)
        self.connecting = None

    def start(self, client_transport):
        # Nothing is read from the client until the target can take it.
        client_transport.pause_reading()
        # Kept, so that the task is not collected while it connects.
        self.connecting = self.loop.create_task(self.connect(client_transport))

    async def connect(self, client_transport):
        try:
            await self.loop.create_connection(lambda: self.server, "127.0.0.1", self.target_port)
        except OSError as e:
            print(f"delay_relay: cannot reach 127.0.0.1:{self.target_port}: {e}", file=sys.stderr, flush=True)
            client_transport.abort()
            return
        if not client_transport.is_closing():
            client_transport.resume_reading()

    def direction_finished(self):
        # Both streams have ended and been delivered: the connection is over.
        if self.upstream.finished and self.downstream.finished:
            self.close()

    def close(self):
        for side in (self.client, self.server):
            if side.transport is not None and not side.transport.is_closing():
                side.transport.close()  # sends what is buffered first


class Relay:
    def __init__(self, loop, target_port, delay, rate):
        self.loop = loop
        self.target_port = target_port
        self.delay = delay
        self.rate = rate

    def accept(self):
        return Pair(self.loop, self.target_port, self.delay, self.rate).client


async def main():
    parser = argparse.ArgumentParser(description="TCP relay on 127.0.0.1 with a fixed one-way delay.")
    parser.add_argument("--listen", type=int, required=True, help="port to listen on, 127.0.0.1")
    parser.add_argument("--target", type=int, required=True, help="port to connect to, 127.0.0.1")
    parser.add_argument("--delay-ms", type=float, required=True, help="one-way delay in milliseconds")
    parser.add_argument("--rate", type=float, default=0, help="bytes per second, each direction (default: no cap)")
    args = parser.parse_args()
    if args.delay_ms < 0 or args.rate < 0:
        parser.error("--delay-ms and --rate must not be negative")

    loop = asyncio.get_running_loop()
    stop = loop.create_future()
    for name in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(name, lambda: stop.done() or stop.set_result(None))
    relay = Relay(loop, args.target, args.delay_ms / 1000.0, args.rate)
    try:
        server = await loop.create_server(relay.accept, "127.0.0.1", args.listen, reuse_address=True, backlog=128)
    except OSError as e:
        sys.exit(f"delay_relay: cannot listen on 127.0.0.1:{args.listen}: {e}")
    print("ready", flush=True)
    async with server:
        await stop


if __name__ == "__main__":
    loop = asyncio.SelectorEventLoop(PreciseEpollSelector())
    asyncio.set_event_loop(loop)
    try:
        loop.run_until_complete(main())
    finally:
        loop.close()
