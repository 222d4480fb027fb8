#!/usr/bin/python3
"""What a screen reader and voice control meet in the real program, over the accessibility bus.

Started by tests/reader/run.sh on a virtual screen with its own D-Bus session and accessibility
bus. The program runs in a copy of its folder; this script finds its controls as a screen reader
does (role, name, states), presses them through their AT-SPI actions and listens to the events
a screen reader hears. Each check prints one line; any failed check fails the run.

    usage: reader_test.py PROGRAM_FOLDER [--dump]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi, GLib

# How long the script waits for the program to do something it was asked to (start, show a
# window). Generous: the machine may be busy; nothing is measured against it.
WAIT = 120
# A method call of the accessibility bus that gets no answer within this time is a fault: an
# action that waits for a modal box to close gets none until the script closes the box.
Atspi.set_timeout(30000, 60000)

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


# ---- events a screen reader hears ---------------------------------------------------------------

heard = []


def on_event(event):
    try:
        source = event.source
        heard.append((event.type, source.name if source else "", source.getRole() if source else None,
                      event.detail1, event.any_data))
    except Exception:  # an object gone before its event is read
        heard.append((event.type, "", None, event.detail1, None))


EVENTS = ["object:state-changed:checked", "object:state-changed:focused", "object:state-changed:selected",
          "object:property-change:accessible-name", "object:text-changed:insert", "window:activate",
          "object:state-changed:showing", "object:children-changed:add"]
for kind in EVENTS:
    pyatspi.Registry.registerEventListener(on_event, kind)


def pump(seconds=0.2):
    """Lets the bus deliver what is pending, for about the given time."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(predicate, what, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = predicate()
        except Exception:
            value = None
        if value:
            return value
        pump(0.1)
    check(False, "waited in vain for " + what)
    return None


# ---- finding what a screen reader finds ---------------------------------------------------------

def states(obj):
    return obj.getState()


def showing(obj):
    s = states(obj)
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def walk(obj, depth=0):
    """Every object under obj, the cells of tables left out (a reader reads them as it goes)."""
    yield obj
    if depth > 30 or obj.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        return
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role=None, name=None, prefix=None, shown=True):
    for obj in walk(root):
        if role is not None and obj.getRole() != role:
            continue
        if name is not None and obj.name != name:
            continue
        if prefix is not None and not obj.name.startswith(prefix):
            continue
        if shown and not showing(obj):
            continue
        return obj
    return None


def windows(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def window(app, role=None, prefix=""):
    for w in windows(app):
        if w is None or not w.name.startswith(prefix):
            continue
        if role is not None and w.getRole() not in role:
            continue
        if showing(w):
            return w
    return None


def press(obj, label):
    """The object's "Press" (or "Toggle") action; returns the seconds the call took."""
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "Toggle", "toggle"):
        if wanted in names:
            start = time.monotonic()
            action.doAction(names.index(wanted))
            return time.monotonic() - start
    check(False, "%s offers a Press action (it offers %s)" % (label, names))
    return None


def dump(app):
    for w in windows(app):
        for obj in walk(w):
            if showing(obj):
                print("%-16s %-40r %s" % (obj.getRoleName(), obj.name,
                                          ",".join(pyatspi.stateToString(s) for s in states(obj).getStates())))


# ---- the program ----------------------------------------------------------------------------------

def start_program(folder):
    work = tempfile.mkdtemp(prefix="reader-test-")
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            shutil.copy2(path, work)
    env = dict(os.environ)
    env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([os.path.join(work, "quorvane")], env=env, cwd=work,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return program, work


def find_app(program):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == program.pid:
                return app
        except Exception:
            pass
    return None


def role_name(role):
    return pyatspi.Accessible.__dict__.get("getRoleName") and Atspi.role_get_name(role)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program, work = start_program(sys.argv[1])
    try:
        run(program, "--dump" in sys.argv)
    finally:
        if program.poll() is None:
            program.kill()
        program.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("%d failed" % len(failures))
    return 1 if failures else 0


def run(program, dumping):
    app = wait_for(lambda: find_app(program), "the program on the accessibility bus")
    if not app:
        return
    begin = wait_for(lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Click Here to Begin Program"),
                     "the start window's begin button")
    if not begin:
        return
    press(begin, "the begin button")
    hub = wait_for(lambda: window(app, (pyatspi.ROLE_FRAME,), "Action Area"), "the Action Area window")
    if not hub:
        return
    if dumping:
        dump(app)

    # Which page is current: the page buttons are choices of one set, each saying whether it
    # is the one chosen.
    overview = find(hub, name="HIPAA Security Standards")
    admin = find(hub, name="Administrative Safeguards")
    if check(overview is not None and admin is not None, "the page buttons are found by their names"):
        check(overview.getRole() == pyatspi.ROLE_RADIO_BUTTON and admin.getRole() == pyatspi.ROLE_RADIO_BUTTON,
              "a page button is a radio button (it is %s)" % admin.getRoleName())
        check(states(overview).contains(pyatspi.STATE_CHECKED), "the page shown is checked")
        check(not states(admin).contains(pyatspi.STATE_CHECKED), "another page is not checked")

        # A page switch: the window's new name and the chosen page's checked state are heard.
        del heard[:]
        press(admin, "Administrative Safeguards")
        wait_for(lambda: hub.name.startswith("Action Area - Administrative Safeguards"), "the page's caption")
        pump(1.0)
        checked = [e for e in heard if e[0] == "object:state-changed:checked"]
        check(any(e[1] == "Administrative Safeguards" and e[3] == 1 for e in checked),
              "the chosen page button says it is checked")
        def notes():
            return [e[1] for e in heard if e[0] == "object:state-changed:showing" and e[3] == 1
                    and e[2] == pyatspi.ROLE_NOTIFICATION]
        wait_for(notes, "the page's announcement")
        pump(1.0)
        said = notes()
        check(said == ["Administrative Safeguards - Risk Analysis"],
              "the page and its entry are announced once (heard %s)" % said)
        entry = find(hub, name="Risk Analysis")
        check(entry is not None and entry.getRole() == pyatspi.ROLE_RADIO_BUTTON
              and states(entry).contains(pyatspi.STATE_CHECKED), "the entry shown is a checked radio button")
        check(any(e[0] == "object:property-change:accessible-name" and e[2] == pyatspi.ROLE_FRAME
                  and e[1].startswith("Action Area - Administrative Safeguards") for e in heard),
              "the window's new name is announced (heard: %s)"
              % [(e[0], e[1]) for e in heard if e[0] != "object:state-changed:showing"][:12])

    # The status box takes no typing: a plain combo box.
    status = wait_for(lambda: find(hub, pyatspi.ROLE_COMBO_BOX), "the status box")
    if status:
        check(not states(status).contains(pyatspi.STATE_EDITABLE), "the status box is not editable")
        fields = [c for c in walk(status) if c.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]
        check(not fields, "the status box has no text field, so a reader calls it a plain combo box")
        check(status.name != "", "the status box has a name (%r)" % status.name)

    # "Action Taken": the last checked event a reader hears is the chosen option's own.
    action_taken = find(hub, pyatspi.ROLE_RADIO_BUTTON, "Action Taken")
    if check(action_taken is not None, "the Action Taken option is found"):
        del heard[:]
        press(action_taken, "Action Taken")
        wait_for(lambda: states(action_taken).contains(pyatspi.STATE_CHECKED), "Action Taken checked")
        pump(1.0)
        checked = [e for e in heard if e[0] == "object:state-changed:checked"]
        check(bool(checked) and checked[-1][1] == "Action Taken" and checked[-1][3] == 1,
              "the last checked event is Action Taken's own, checked (heard: %s)"
              % [(e[1], e[3]) for e in checked])

    # A save shows nothing on the screen; a reader hears that it happened.
    save = find(hub, pyatspi.ROLE_PUSH_BUTTON, "Save")
    if check(save is not None, "the editor's Save button is found"):
        del heard[:]
        press(save, "Save")
        said = wait_for(lambda: [e for e in heard if e[0] == "object:state-changed:showing" and e[3] == 1
                                 and e[2] == pyatspi.ROLE_NOTIFICATION], "a notification after Save")
        check(bool(said) and said[-1][1] == "Saved", "Save is announced as %r" % (said[-1][1] if said else None))

    # A press that opens a modal box is answered at once; the box is then open on the bus.
    exit_tab = find(hub, name="Exit Program")
    if check(exit_tab is not None, "the Exit Program tab is found"):
        try:
            took = press(exit_tab, "Exit Program")
        except Exception as e:
            took = None
            check(False, "pressing Exit Program is answered (%s)" % e)
        box = wait_for(lambda: window(app, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT), "Exit"), "the Exit box")
        if took is not None:
            check(box is not None, "Press on Exit Program returned (in %.3f s) while the box stands open" % took)
        if box:
            no = find(box, pyatspi.ROLE_PUSH_BUTTON, "No")
            if check(no is not None, "the Exit box has its No button"):
                press(no, "No")
                wait_for(lambda: window(app, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT), "Exit") is None,
                         "the Exit box to close")

    # The program ends by its own Exit, answered Yes.
    exit_tab = find(hub, name="Exit Program")
    if exit_tab:
        press(exit_tab, "Exit Program")
        box = wait_for(lambda: window(app, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT), "Exit"), "the Exit box")
        yes = box and find(box, pyatspi.ROLE_PUSH_BUTTON, "Yes")
        if yes:
            press(yes, "Yes")
            end = time.monotonic() + WAIT
            while program.poll() is None and time.monotonic() < end:
                pump(0.1)
            check(program.poll() is not None, "the program ends after Yes")


if __name__ == "__main__":
    sys.exit(main())
