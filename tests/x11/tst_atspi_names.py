#!/usr/bin/env python3
# What a screen reader hears: starts the program on the display it is given, reads its windows
# through the AT-SPI tree, as Orca does, and fails for any focusable control that is shown without
# a name, or whose name another focusable control of the same page or window also has.
# Usage (inside a session bus, on an X display): tst_atspi_names.py PROGRAM
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

program = sys.argv[1]
home = tempfile.mkdtemp(prefix="atspi-names-")
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
           HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"), QT_ACCESSIBILITY="1")
proc = subprocess.Popen([program], env=env)
failures = []


def wait_for(what, find, seconds=60):
    # The tree fills as the program starts; polled, as a reader sees it come.
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        if proc.poll() is not None:
            sys.exit(f"FAIL: the program ended ({proc.returncode}) while waiting for {what}")
        time.sleep(0.2)
    sys.exit(f"FAIL: no {what} in the AT-SPI tree")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == proc.pid:
            return app
    return None


def walk(node, visit):
    visit(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, visit)


def find(root, role, name=None, showing=True):
    hits = []

    def visit(node):
        states = node.getState()
        if node.getRole() == role and (name is None or node.name == name) and (
                not showing or states.contains(pyatspi.STATE_SHOWING)):
            hits.append(node)
    walk(root, visit)
    return hits[0] if hits else None


def all_nodes(root):
    nodes = []
    walk(root, nodes.append)
    return nodes


def heard(node):
    # A reader says the label a control is labelled by, then the control's own name: a combo box's
    # own name is its current item.
    labels = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i).name.strip() for i in range(relation.getNTargets())]
    own = node.name.strip()
    return " ".join(part for part in labels + [own] if part)


def check(scope, root):
    # The controls a user can reach: focusable and shown.
    seen = {}
    count = 0

    def visit(node):
        nonlocal count
        states = node.getState()
        if not (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)):
            return
        # A page tab and a menu item belong to the window, not to the page they open.
        if node.getRole() in (pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU):
            return
        count += 1
        name = heard(node) if node.getRole() == pyatspi.ROLE_COMBO_BOX else node.name.strip()
        where = f"{node.getRoleName()} in {scope}"
        if not name:
            parent = node.parent
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            failures.append(f"{scope}: a {node.getRoleName()} has no name (in a {parent.getRoleName()} "
                            f"\"{parent.name}\", {box.width}x{box.height} at {box.x},{box.y})")
        elif name in seen:
            failures.append(f"{scope}: two controls are both named \"{name}\" ({seen[name]}, {where})")
        else:
            seen[name] = where
    walk(root, visit)
    print(f"{scope}: {count} focusable controls read")
    return count


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "click", "Press", "SetFocus", "toggle"):
            action.doAction(i)
            return
    action.doAction(0)


try:
    app = wait_for("program", application)
    main = wait_for("main window", lambda: find(app, pyatspi.ROLE_FRAME))
    normal = wait_for("Normal page",
                      lambda: find(main, pyatspi.ROLE_TEXT, "Tray a1 volume, millilitres"))
    tabs = wait_for("page tabs", lambda: find(main, pyatspi.ROLE_PAGE_TAB_LIST))
    pages = [t for t in (tabs.getChildAtIndex(i) for i in range(tabs.childCount))
             if t is not None and t.getRole() == pyatspi.ROLE_PAGE_TAB]

    if check("Normal page", main) < 150:
        failures.append("Normal page: fewer controls than its 144 trays and inputs")
    # What the results and the graph say: the unit with each figure, the graph in words.
    mar = wait_for("MAR result", lambda: next(
        (n for n in all_nodes(main) if n.name.startswith("Mean Application Rate, millimetres per hour: ")), None))
    print(f"heard: {mar.name}")
    graph = next((n for n in all_nodes(main) if n.name == "3-D graph of the application rates"), None)
    if graph is None:
        failures.append("Normal page: no 3-D graph heard")
    else:
        print(f"heard before calculating: {graph.name}: {graph.description}")
        press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Calculate All"))
        wait_for("the graph's description", lambda: True if graph.description.startswith("Every tray 0 mm/hr") else None)
        print(f"heard: {graph.name}: {graph.description}")

    press(wait_for("Show Tray Results button", lambda: find(main, pyatspi.ROLE_PUSH_BUTTON, "Show Tray Results")))
    results = wait_for("Tray Results window", lambda: find(app, pyatspi.ROLE_DIALOG, "Tray Results"))
    wait_for("Tray Results' rates", lambda: next(
        (n for n in all_nodes(results) if n.name.startswith("Tray a1 rate, millimetres per hour")), None))
    check("Tray Results", results)
    press(find(results, pyatspi.ROLE_PUSH_BUTTON, "Hide Tray Results"))

    # Edit > Preferences.., through the menu as a reader's user would.
    press(wait_for("Edit menu", lambda: find(main, pyatspi.ROLE_MENU_ITEM, "Edit", showing=False)))
    press(wait_for("Preferences entry", lambda: find(app, pyatspi.ROLE_MENU_ITEM, "Preferences..", showing=False)))
    preferences = wait_for("Preferences window", lambda: find(app, pyatspi.ROLE_DIALOG, "Preferences"))
    choice = wait_for("graph colours choice", lambda: find(preferences, pyatspi.ROLE_COMBO_BOX))
    if heard(choice) != "Graph colours: Standard":
        failures.append(f"Preferences: the graph colours choice is heard as \"{heard(choice)}\"")
    check("Preferences", preferences)
    press(find(preferences, pyatspi.ROLE_PUSH_BUTTON, "Cancel"))

    for tab in pages[1:]:
        press(tab)
        # The Normal page's trays go out of sight; the page's own controls are made as it is
        # first turned to.
        wait_for(f"{tab.name} page",
                 lambda: True if find(main, pyatspi.ROLE_TEXT, "Tray a1 volume, millilitres") is None else None)
        time.sleep(1.0)
        check(f"{tab.name} page", main)
finally:
    proc.terminate()
    proc.wait(30)

for f in failures:
    print("FAIL:", f)
print("PASS" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
