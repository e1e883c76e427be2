#!/usr/bin/python3
"""The window as a screen reader sees it through AT-SPI: the window's role
and name, the help text on the armor boxes, the controls in reading order,
the read-only result box, and the news of a new result after a click on
"Calculate" without the focus moving to it.

Run on a session bus and an X server, with Qt's accessibility on:
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \\
  xvfb-run -a dbus-run-session -- form1_atspi_test.py build/src/window/armorchance
"""

import subprocess
import sys
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = None

HELP_TEXT = (
    "Enter armor values without blanks If two A/B values separated with '/'. "
    "Click radio button for armor type. If one of two values is rounded put "
    "normal value first and rounded value second. Select normal button but "
    "place 'r' next to rounded value. Bolted on armor - A+B Where A "
    "the base armor and B is tha add-on."
)

# Top to bottom, and on each line left to right.
READING_ORDER = [
    ("label", "Penetration"), ("text", "Penetration"), ("panel", "Shell Type"),
    ("label", "Cupola"), ("text", "Cupola armor"), ("panel", "Cupola armor kind"),
    ("label", "10"), ("text", "Armor row 10"), ("panel", "Armor kind row 10"),
    ("panel", "Game"),
    ("label", "9"), ("text", "Armor row 9"), ("panel", "Armor kind row 9"),
    ("label", "8"), ("text", "Armor row 8"), ("panel", "Armor kind row 8"),
    ("label", "Enter armor values without blanks"),
    ("label", "7"), ("text", "Armor row 7"), ("panel", "Armor kind row 7"),
    ("label", "If two A/B values separated with '/'."),
    ("label", "Click radio button for armor type."),
    ("label", "6"), ("text", "Armor row 6"), ("panel", "Armor kind row 6"),
    ("label", "If one of two values is rounded put"),
    ("label", "5"), ("text", "Armor row 5"), ("panel", "Armor kind row 5"),
    ("label", "normal value first and rounded value"),
    ("label", "second.  Select normal button but "),
    ("label", "place 'r' next to rounded value."),
    ("label", "3"), ("text", "Armor row 3"), ("panel", "Armor kind row 3"),
    ("label", "Bolted on armor - A+B  Where A"),
    ("label", "2"), ("text", "Armor row 2"), ("panel", "Armor kind row 2"),
    ("label", "the base armor and B is tha add-on."),
    ("label", "Chance"), ("text", "Chance"), ("push button", "Calculate"),
    ("check box", "Deflection"),
]

ARMOR_BOXES = ["Penetration", "Cupola armor"] + [
    "Armor row " + row for row in ("10", "9", "8", "7", "6", "5", "3", "2")
]


def pump(seconds, until=lambda: False):
    """Lets AT-SPI's events come in for a while, or until the test is met."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end and not until():
        while context.iteration(False):
            pass
        time.sleep(0.01)
    return until()


class WindowThroughAtspi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.process = subprocess.Popen([PROGRAM])
        cls.window = None
        end = time.monotonic() + 30
        while time.monotonic() < end and cls.window is None:
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_name() == "armorchance" and app.get_child_count():
                    cls.window = app.get_child_at_index(0)
            time.sleep(0.1)
        if cls.window is None:
            cls.process.kill()
            raise RuntimeError("the window did not appear on the accessibility bus")

    @classmethod
    def tearDownClass(cls):
        cls.process.terminate()
        cls.process.wait(timeout=30)

    def children(self):
        return [self.window.get_child_at_index(i) for i in range(self.window.get_child_count())]

    def child(self, role, name):
        for accessible in self.children():
            if accessible.get_role_name() == role and accessible.get_name() == name:
                return accessible
        self.fail("no %s named %r" % (role, name))

    def test_window_is_a_dialog_named_by_its_caption(self):
        self.assertEqual(self.window.get_role(), Atspi.Role.DIALOG)
        self.assertEqual(self.window.get_name(), "Armor Penetration Chance")

    def test_armor_boxes_carry_the_help_text(self):
        for name in ARMOR_BOXES:
            with self.subTest(box=name):
                self.assertEqual(self.child("text", name).get_description(), HELP_TEXT)
        # The result box is no place to enter armor.
        self.assertEqual(self.child("text", "Chance").get_description(), "")

    def test_children_in_reading_order(self):
        seen = [(c.get_role_name(), c.get_name()) for c in self.children()]
        self.assertEqual(seen, READING_ORDER)
        # And as drawn: each child lower than the one before it or on its line
        # further right.
        boxes = [c.get_extents(Atspi.CoordType.WINDOW) for c in self.children()]
        for before, after in zip(boxes, boxes[1:]):
            middle_before = before.y + before.height // 2
            middle_after = after.y + after.height // 2
            self.assertTrue(middle_after > middle_before - 7 and
                            (middle_after > middle_before + 6 or after.x > before.x),
                            (before.x, before.y, after.x, after.y))

    def test_chance_is_read_only_and_the_others_editable(self):
        chance = self.child("text", "Chance").get_state_set()
        self.assertTrue(chance.contains(Atspi.StateType.READ_ONLY))
        self.assertFalse(chance.contains(Atspi.StateType.EDITABLE))
        for name in ARMOR_BOXES:
            with self.subTest(box=name):
                states = self.child("text", name).get_state_set()
                self.assertTrue(states.contains(Atspi.StateType.EDITABLE))
                self.assertFalse(states.contains(Atspi.StateType.READ_ONLY))

    def test_new_result_is_announced_without_moving_the_focus(self):
        chance = self.child("text", "Chance")
        inserted = []
        focused = []

        def on_event(event):
            if event.type.startswith("object:text-changed:insert") and event.source == chance:
                inserted.append(event.any_data)
            if event.type.startswith("object:state-changed:focused") and event.detail1:
                focused.append(event.source.get_name())

        listener = Atspi.EventListener.new(on_event)
        listener.register("object:text-changed")
        listener.register("object:state-changed:focused")
        pump(0.5)
        button = self.child("push button", "Calculate")
        extents = button.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                        str(extents.y + extents.height // 2), "click", "1"], check=True)
        self.assertTrue(pump(10, lambda: "27.1%" in inserted), inserted)
        self.assertEqual(Atspi.Text.get_text(chance, 0, -1), "27.1%")
        self.assertNotIn("Chance", focused)
        self.assertFalse(chance.get_state_set().contains(Atspi.StateType.FOCUSED))
        listener.deregister("object:text-changed")
        listener.deregister("object:state-changed:focused")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
