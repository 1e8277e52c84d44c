# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives Kurvilo through AT-SPI alone, as a screen reader's user would:
find the function field by its name, type a function through the text
interface, press "Zeichnen" through the action interface, and read the
picture's description and the first row of the value table; then hear a
new result announced and the row of the table's text cursor take the focus. Last, open the
windows of "Extras" through the menu, hear each announced as a window and
find it by its caption, and read the exact value, a table cell with its headers, the end of the
comparison as it is announced, and why Newton stopped."""

import sys
import time

import pyatspi
from gi.repository import GLib

FUNCTION = "x^2-1"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree is still being built
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail(what)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "kurvilo":
            return app
    return None


def named(root, name, role):
    return pyatspi.findDescendant(root, lambda a: a is not None and a.name == name and a.getRole() == role)


def press(button):
    actions = button.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "click", "Toggle"):
            actions.doAction(i)
            return
    fail("'%s' has no press action" % button.name)


app = wait_for("Kurvilo on the accessibility bus", application)
field = wait_for("a text field named 'f(x)='", lambda: named(app, "f(x)=", pyatspi.ROLE_TEXT))
field.queryEditableText().setTextContents(FUNCTION)
typed = field.queryText().getText(0, -1)
if typed != FUNCTION:
    fail("the field reads %r after typing %r" % (typed, FUNCTION))

press(wait_for("a button named 'Zeichnen'", lambda: named(app, "Zeichnen", pyatspi.ROLE_PUSH_BUTTON)))

picture = wait_for("a picture named 'Graph der Funktion'",
                   lambda: named(app, "Graph der Funktion", pyatspi.ROLE_IMAGE))
expected = ("Graph von f von x=x^2-1 von x=-2 bis x=2, 50 Stützstellen. Größter Betrag: 3, die y-Achse reicht "
            "von -3 bis 3. Vorzeichenwechsel zwischen -1,04 und -0,96; Vorzeichenwechsel zwischen 0,96 und 1,04.")
description = wait_for("the picture's description of the plot",
                       lambda: picture.description if picture.description.startswith("Graph") else None)
print("Graph der Funktion: " + description)
if description != expected:
    fail("the description reads %r, not %r" % (description, expected))

table = wait_for("a list named 'Wertetabelle'", lambda: named(app, "Wertetabelle", pyatspi.ROLE_LIST))
row = wait_for("the table's first row", lambda: table.getChildAtIndex(1) if table.childCount > 1 else None)
print("Wertetabelle, erste Zeile: " + row.name)
if row.name != "x -2, f von x 3":
    fail("the first row reads %r" % row.name)

# Changes reach a screen reader as events: a new result text, and the row of
# the text cursor in the table.
events = []


def record(event):
    data = event.any_data if isinstance(event.any_data, str) else ""
    events.append((event.type, event.source.getRole(), event.source.name, event.detail1, data))


def pump(seconds):
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()


def pump_until(found, seconds=15):
    end = time.monotonic() + seconds
    while not found() and time.monotonic() < end:
        pump(0.2)
    return found()


def announced(text):
    """Whether text was announced as a screen reader presents it unasked: an
    announcement (Qt 6.8), or a notification shown with it as its name,
    which Orca speaks whatever has the focus."""
    return any((t.startswith("object:announcement") and data == text) or
               (t.startswith("object:state-changed:showing") and role == pyatspi.ROLE_NOTIFICATION
                and name == text and shown) for t, role, name, shown, data in events)


def focused_rows():
    return [name for t, role, name, focused, _ in events
            if t.startswith("object:state-changed:focused") and role == pyatspi.ROLE_LIST_ITEM and focused]


# The name change keeps the client's copy of a notification's name new, as a reader's.
pyatspi.Registry.registerEventListener(record, "object:announcement", "object:state-changed:showing",
                                       "object:property-change:accessible-name",
                                       "object:state-changed:focused", "window:activate")
# The program learns of a new listener through the registry.
pump(1.5)
press(named(app, "Iterieren", pyatspi.ROLE_PUSH_BUTTON))
if not pump_until(lambda: announced("Lösung: 1")):
    fail("'Lösung: 1' was not announced: %r" % events)

# With no window manager on the display, only a click gives the window the
# keyboard.
x, y = table.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
pyatspi.Registry.generateMouseEvent(x + 20, y + 20, "b1c")
pump(0.5)
UP, DOWN = 0xff52, 0xff54  # key symbols
for key in (UP, DOWN):
    pyatspi.Registry.generateKeyboardEvent(key, None, pyatspi.KEY_SYM)
    pump(0.3)
rows = pump_until(focused_rows)
if not rows or not rows[-1].startswith("x ") or ", f von x " not in rows[-1]:
    fail("the cursor's row did not take the focus: %r" % events)
print("Wertetabelle, Zeile am Cursor: " + rows[-1])


def window(caption, role=pyatspi.ROLE_FRAME):
    """The top-level window of the program with this caption."""
    def probe():
        for child in app:
            if child is not None and child.name == caption:
                return child
        return None
    found = wait_for("a window named %r" % caption, probe)
    if found.getRole() != role:
        fail("%r is a %s, not a %s" % (caption, found.getRoleName(), role))
    return found


def open_from_menu(entry, caption, role=pyatspi.ROLE_FRAME):
    """Opens the window and hears it announced as it becomes active."""
    del events[:]
    press(wait_for("the menu entry %r" % entry, lambda: named(app, entry, pyatspi.ROLE_MENU_ITEM)))
    found = window(caption, role)
    if not pump_until(lambda: ("window:activate", role, caption) in [e[:3] for e in events]):
        fail("%r was not announced as a %s: %r" % (caption, role, events))
    return found


def label_starting(root, start):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == pyatspi.ROLE_LABEL and a.name.startswith(start))


def cell_by_headers(table, row_name, column_name):
    """The cell where the row and the column of these names meet, read back
    from the cell itself as a screen reader does."""
    cells = table.queryTable()
    rows = [r for r in range(cells.nRows) if cells.getRowHeader(r).name == row_name]
    columns = [c for c in range(cells.nColumns) if cells.getColumnHeader(c).name == column_name]
    if not rows or not columns:
        fail("no row %r or column %r in %r" % (row_name, column_name, table.name))
    cell = cells.getAccessibleAt(rows[0], columns[0])
    index = cell.getIndexInParent()
    heard = (cells.getRowHeader(cells.getRowAtIndex(index)).name,
             cells.getColumnHeader(cells.getColumnAtIndex(index)).name)
    if heard != (row_name, column_name):
        fail("the cell at %r, %r is read as %r" % (row_name, column_name, heard))
    return cell


# The comparison computes in the background and tells when it is done.
compare = open_from_menu("Verfahren vergleichen…", "Kurvilo: Verfahren vergleichen")
if not pump_until(lambda: announced("Fertig."), 60):
    fail("the comparison's end was not announced: %r" % events)
exact = label_starting(compare, "Exakter Wert: ")
print("Verfahren vergleichen: " + exact.name)
if exact.name != "Exakter Wert: 1,333333333333333 = 4/3":
    fail("the exact value reads %r" % exact.name)
table = named(compare, "Vergleichstabelle", pyatspi.ROLE_TABLE)
cell = cell_by_headers(table, "Trapezverfahren (Sehnentrapez)", "Fehler")
print("Trapezverfahren (Sehnentrapez), Fehler: " + cell.name)
if cell.name != "-0,001066666666666666":
    fail("the cell reads %r" % cell.name)

# A Romberg run of four levels, then its scheme.
press(named(app, "Rombergverfahren", pyatspi.ROLE_RADIO_BUTTON))
named(app, "Teilintervalle:", pyatspi.ROLE_SPIN_BUTTON).queryEditableText().setTextContents("4")
press(named(app, "Integrieren", pyatspi.ROLE_PUSH_BUTTON))
# A pressed button clicks a moment later.
wait_for("the Romberg result",
         lambda: named(app, "Der Flächeninhalt beträgt 1,333333333333333.", pyatspi.ROLE_LABEL))
romberg = open_from_menu("Romberg-Schema…", "Kurvilo: Romberg-Schema")
scheme = wait_for("the Romberg scheme", lambda: named(romberg, "Romberg-Schema", pyatspi.ROLE_TABLE))
# Headers are read as spoken: "2 hoch 0" for "2^0".
cell = cell_by_headers(scheme, "2 hoch 0 Teilintervalle", "Ordnung 4")
print("Romberg-Schema, 2^0 Teilintervalle, Ordnung 4: " + cell.name)
if cell.name != "1,333333333333333":
    fail("the Romberg cell reads %r" % cell.name)

newton = open_from_menu("Newton-Schritte…", "Kurvilo: Newton-Schritte")
stop = wait_for("Newton's stop line", lambda: label_starting(newton, "Gestoppt"))
print("Newton-Schritte: " + stop.name)
if stop.name != "Gestoppt nach 5 Schritten: x_5 und x_4 stimmen in den ersten 10 Nachkommastellen überein.":
    fail("the stop line reads %r" % stop.name)

# The help window is a dialog named for what it holds.
open_from_menu("Hilfe", "Hilfe", pyatspi.ROLE_DIALOG)
print("OK")
