#!/usr/bin/python3
# The window as a screen reader meets it over AT-SPI: every section, the theme screen and the
# import sheet; Tab pressed through each as a person presses it. Each stop has a name and a
# role, a list row says what the row shows, and an action row pressed through the interface
# does what a click does. Run by run-atspi-test, on a bus and a display of its own.
import sys
import time

import pyatspi
from gi.repository import GLib

FILLERS = {"filler", "unknown", "panel", "invalid"}
failures = []
tab_log = []


def wait_for(condition, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    return None


def application():
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name and "lumora" in app.name.lower():
                return app
        return None

    return wait_for(find, 60)


def walk(node, found, depth=0):
    if node is None or depth > 80:
        return
    found.append(node)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), found, depth + 1)


def everything(app):
    found = []
    walk(app, found)
    return found


def showing(node):
    state = node.getState()
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)


def named(app, role, name):
    for node in everything(app):
        if node.getRoleName() == role and node.name == name and showing(node):
            return node
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Click"):
            action.doAction(i)
            return True
    failures.append("%s “%s” has no press action" % (node.getRoleName(), node.name))
    return False


def focused(app):
    for node in everything(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and showing(node):
            return node
    return None


# The object that last said it took the focus, as a screen reader follows it.
latest = {"node": None, "count": 0}


def on_focus(event):
    if event.detail1 == 1:
        latest["node"] = event.source
        latest["count"] += 1


def next_focus(seconds=3):
    count = latest["count"]
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end and latest["count"] == count:
        while context.iteration(False):
            pass
        time.sleep(0.05)
    return latest["node"] if latest["count"] != count else None


def tab_through(app, where, stops=60):
    """Tab from wherever the focus is, until it comes round or `stops` keys; each stop checked."""
    seen = []
    first = None
    for _ in range(stops):
        pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)
        node = next_focus()
        if node is None:
            failures.append("%s: Tab moved the focus nowhere after %s" % (where, seen[-1:] or "the start"))
            return seen
        key = (node.getRoleName(), node.name, node.getIndexInParent())
        if key == first:
            break
        first = first or key
        seen.append(key)
        tab_log.append(key)
        role = node.getRoleName()
        if role in FILLERS or not (node.name or "").strip():
            failures.append("%s: a Tab stop without a name or role: %s “%s”" % (where, role, node.name))
    return seen


def main():
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    app = application()
    if app is None:
        print("the application never showed on the accessibility bus")
        return 1
    wait_for(lambda: named(app, "page tab", "主题包"))
    # No window manager makes the window active: a click on its large title does, as a person
    # clicks into a window before typing.
    frame = wait_for(lambda: next((n for n in everything(app) if n.getRoleName() == "frame"), None))
    box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + 60, box.y + 95, "b1c")
    if not wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), 10):
        failures.append("the window never became active")

    # Every section: its stops named, reached by Tab; a section is entered through its tab.
    for section in ("主题包", "编辑", "局域网", "设置"):
        tab = wait_for(lambda: named(app, "page tab", section))
        if tab is None:
            failures.append("no tab named %s" % section)
            continue
        press(tab)
        if not wait_for(lambda: tab.getState().contains(pyatspi.STATE_CHECKED), 5):
            failures.append("pressing the tab %s through AT-SPI did not open it" % section)
        stops = tab_through(app, section)
        if len(stops) < 2:
            failures.append("%s: only %d Tab stops" % (section, len(stops)))

    # A list row says what the row shows.
    press(named(app, "page tab", "主题包"))
    rows = wait_for(lambda: [n for n in everything(app) if n.getRoleName() == "list item" and showing(n)])
    names = [n.name for n in rows or []]
    if "默认，0 个主题" not in names:
        failures.append("the bundle row does not say its count: %s" % names)
    theme = [n for n in names if n.startswith("晨雾")]
    if not theme or "明/暗" not in theme[0]:
        failures.append("the theme row does not say what it shows: %s" % names)

    # An action row pressed through the interface opens what a click opens.
    importer = wait_for(lambda: named(app, "push button", "导入补充包"))
    if importer is not None and press(importer):
        sheet = wait_for(lambda: named(app, "push button", "选择文件导入"))
        if sheet is None:
            failures.append("pressing 导入补充包 through AT-SPI opened no import sheet")
        else:
            tab_through(app, "import sheet", 20)

    print("stops:", ", ".join("%s" % n for _, n, _ in tab_log))
    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
