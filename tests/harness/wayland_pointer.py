#!/usr/bin/env python3
"""Plugs a virtual mouse into a wlroots compositor's seat (sway's headless back end has none), so
that the seat offers its clients a pointer and `swaymsg seat - cursor ...` moves and presses it
as a real mouse would. Speaks the Wayland wire protocol itself: wl_registry, wl_seat and
zwlr_virtual_pointer_manager_v1, nothing else. Prints "ready" once the mouse is in the seat and
keeps it there until its standard input closes. Exits 1 when the compositor offers no virtual
pointers or reports an error.
Usage: WAYLAND_DISPLAY=... XDG_RUNTIME_DIR=... wayland_pointer.py
"""

import os
import select
import socket
import struct
import sys

DISPLAY = 1  # wl_display is always object 1


def message(target, opcode, payload=b""):
    return struct.pack("<II", target, (8 + len(payload)) << 16 | opcode) + payload


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.next_id = 2

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, data):
        self.sock.sendall(data)

    def events(self):
        """Reads what the compositor sent; yields (sender, opcode, payload)."""
        chunk = self.sock.recv(65536)
        if not chunk:
            raise SystemExit("the compositor closed the connection")
        self.buffer += chunk
        while len(self.buffer) >= 8:
            sender, word = struct.unpack_from("<II", self.buffer)
            size = word >> 16
            if len(self.buffer) < size:
                break
            payload, self.buffer = self.buffer[8:size], self.buffer[size:]
            if sender == DISPLAY and word & 0xFFFF == 0:  # wl_display.error
                _, code, length = struct.unpack_from("<III", payload)
                text = payload[12:12 + length - 1].decode(errors="replace")
                raise SystemExit(f"the compositor reported error {code}: {text}")
            yield sender, word & 0xFFFF, payload

    def roundtrip(self, on_event):
        callback = self.new_id()
        self.send(message(DISPLAY, 0, struct.pack("<I", callback)))  # wl_display.sync
        while True:
            for sender, opcode, payload in self.events():
                if sender == callback:
                    return
                on_event(sender, opcode, payload)


def main():
    wl = Connection()
    registry = wl.new_id()
    wl.send(message(DISPLAY, 1, struct.pack("<I", registry)))  # wl_display.get_registry
    globals_ = {}

    def on_global(sender, opcode, payload):
        if sender == registry and opcode == 0:  # wl_registry.global
            name, length = struct.unpack_from("<II", payload)
            interface = payload[8:8 + length - 1].decode()
            (version,) = struct.unpack_from("<I", payload, 8 + length + (-length % 4))
            globals_[interface] = (name, version)

    wl.roundtrip(on_global)
    manager_name = "zwlr_virtual_pointer_manager_v1"
    if manager_name not in globals_ or "wl_seat" not in globals_:
        raise SystemExit(f"the compositor offers no {manager_name} (or no seat)")

    def bind(interface, version):
        new = wl.new_id()
        name = globals_[interface][0]
        wl.send(message(registry, 0, struct.pack("<I", name) + string(interface)
                        + struct.pack("<II", version, new)))
        return new

    seat = bind("wl_seat", 1)
    manager = bind(manager_name, 1)
    pointer = wl.new_id()
    # zwlr_virtual_pointer_manager_v1.create_virtual_pointer(seat, id)
    wl.send(message(manager, 0, struct.pack("<II", seat, pointer)))
    wl.roundtrip(lambda *_: None)
    print("ready", flush=True)
    while True:
        readable, _, _ = select.select([wl.sock, sys.stdin], [], [])
        if sys.stdin in readable and not sys.stdin.buffer.read1(4096):
            return 0
        if wl.sock in readable:
            for _ in wl.events():
                pass


if __name__ == "__main__":
    sys.exit(main())
