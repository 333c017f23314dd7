"""Writes what a screen reader hears from the quorvex program over AT-SPI, one line each.

Events: "event <type> <role> <name>\t<text>" for every text change, name change and focus,
each followed by "from <type> <window title>" naming the window the source lies in.
On SIGUSR1 it also writes "node <role>\t<name>\t<states>" for every object of the program.
"""
import signal
import sys

import pyatspi

OUT = open(sys.argv[1], "w", buffering=1)


def of_quorvex(source):
    try:
        app = source.getApplication()
        return app is not None and app.name.lower().startswith("quorvex")
    except Exception:
        return False


def window_of(source):
    node = source
    try:
        for _ in range(40):
            if node is None:
                break
            if node.getRoleName() in ("frame", "window", "dialog"):
                return node.name
            node = node.parent
    except Exception:
        pass
    return "?"


def on_event(event):
    if not of_quorvex(event.source):
        return
    try:
        role = event.source.getRoleName()
        name = event.source.name
    except Exception:
        role, name = "?", "?"
    OUT.write(f"event {event.type} {role} {name}\t{event.any_data}\n")
    OUT.write(f"from {event.type} {window_of(event.source)}\n")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    try:
        states = ",".join(sorted(pyatspi.stateToString(s) for s in node.getState().getStates()))
        OUT.write(f"node {node.getRoleName()}\t{node.name}\t{states}\n")
        for child in node:
            walk(child, depth + 1)
    except Exception:
        pass


def dump(*_):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower().startswith("quorvex"):
            walk(app)
    OUT.write("dump done\n")


signal.signal(signal.SIGUSR1, lambda *_: pyatspi.Registry.pumpQueuedEvents() or dump())
pyatspi.Registry.registerEventListener(
    on_event, "object:text-changed", "object:property-change:accessible-name", "focus:",
    "object:state-changed:focused")
OUT.write("listening\n")
pyatspi.Registry.start()
