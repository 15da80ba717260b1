#!/usr/bin/env python3
"""Reads the accessibility tree of one application over AT-SPI, as a screen
reader does, and prints one JSON object a line for every object under its
windows: the window's name, the object's role, name and whether it is
focusable and showing.

    read_atspi.py APPLICATION-NAME

Needs only the session bus of the application (DBUS_SESSION_BUS_ADDRESS) and
GLib's D-Bus through python3-gi; exits 2 when the application is not found."""
import json
import sys
import time

from gi.repository import Gio, GLib

ACCESSIBLE = "org.a11y.atspi.Accessible"
# AT-SPI's state bits (atspi-constants.h)
FOCUSABLE = 11
SHOWING = 25


def main():
    wanted = sys.argv[1]
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)

    def call(ref, method, signature):
        name, path = ref
        return bus.call_sync(name, path, ACCESSIBLE, method, None, GLib.VariantType(signature),
                             Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]

    def prop(ref, what):
        name, path = ref
        return bus.call_sync(name, path, "org.freedesktop.DBus.Properties", "Get",
                             GLib.Variant("(ss)", (ACCESSIBLE, what)), GLib.VariantType("(v)"),
                             Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]

    def states(ref):
        bits = call(ref, "GetState", "(au)")
        return lambda n: bool(bits[n // 32] & (1 << (n % 32)))

    # The application joins the bus once it sees it, a moment after this
    # reader's first call has started it.
    root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    found = []
    deadline = time.monotonic() + 30
    while not found and time.monotonic() < deadline:
        apps = [tuple(a) for a in call(root, "GetChildren", "(a(so))")]
        found = [a for a in apps if prop(a, "Name") == wanted]
        if not found:
            time.sleep(0.2)
    if not found:
        print("no application %r among %r" % (wanted, [prop(a, "Name") for a in apps]), file=sys.stderr)
        return 2

    def walk(ref, window, depth):
        if depth > 40:
            return
        for child in call(ref, "GetChildren", "(a(so))"):
            child = tuple(child)
            state = states(child)
            print(json.dumps({"window": window, "role": call(child, "GetRoleName", "(s)"),
                              "name": prop(child, "Name"), "focusable": state(FOCUSABLE),
                              "showing": state(SHOWING)}, ensure_ascii=False))
            walk(child, window, depth + 1)

    for app in found:
        for window in call(app, "GetChildren", "(a(so))"):
            window = tuple(window)
            walk(window, prop(window, "Name"), 0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
