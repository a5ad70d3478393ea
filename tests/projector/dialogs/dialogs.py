"""A dialog of the running projector, worked with the real mouse and keys."""

from tests.support import win32
from tests.support.projector import IDOK, screen_pixel, xdotool

WM_SETTEXT = 0x0C
BM_GETCHECK = 0xF0
WS_DISABLED = 0x08000000
FILE_NAME_BOX = 0x47C
COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT = 15, 16, 20


class Dialog:
    """Waits for the dialog with that caption to show."""

    def __init__(self, projector, caption):
        self.projector = projector
        self.window = projector.wait_until(
            lambda: next((window for window in win32.top_windows(win32.DIALOG_CLASS)
                          if window.text() == caption), None), f"the dialog {caption!r}")
        self.wait_until = projector.wait_until

    def control(self, control_id):
        return self.window.child(control_id)

    def text(self, control_id):
        return self.control(control_id).text()

    def is_checked(self, control_id):
        return self.control(control_id).send(BM_GETCHECK) == 1

    def is_enabled(self, control_id):
        return not self.control(control_id).style() & WS_DISABLED

    def point_at(self, control_id):
        left, top, right, bottom = self.control(control_id).rect()
        xdotool("mousemove", (left + right) // 2, (top + bottom) // 2)

    def click(self, control_id):
        self.point_at(control_id)
        xdotool("click", 1)

    def toggle(self, control_id):
        before = self.is_checked(control_id)
        self.click(control_id)
        self.wait_until(lambda: self.is_checked(control_id) != before, f"button {control_id}")

    def type(self, control_id, text):
        self.click(control_id)
        xdotool("key", "End", "shift+Home", "type", text)
        self.wait_until(lambda: self.text(control_id) == text, f"the text {text!r}")

    def wait_for_pixel(self, control_id, x, y, colour):
        """`x` and `y` count from the control's corner."""
        left, top, _, _ = self.control(control_id).rect()
        self.wait_until(lambda: screen_pixel(left + x, top + y) == colour,
                        f"{colour:06X} in control {control_id}")

    def close(self, button):
        self.click(button)
        self.wait_until(lambda: not self.window.exists(), "the dialog to close")
        self.projector.frame.send(0)  # is answered once the command is done


def system_colour(index):
    """As 0xRRGGBB."""
    return int.from_bytes(win32.user32("GetSysColor", index).to_bytes(3, "little"), "big")


def choose_file(dialog, path):
    """Answers the system's Open dialog, which `dialog` has opened."""
    chooser, = dialog.wait_until(
        lambda: set(win32.top_windows(win32.DIALOG_CLASS)) - {dialog.window}, "the file dialog")
    chooser.child(FILE_NAME_BOX).send(WM_SETTEXT, 0, win32.windows_path(path))
    chooser.post(win32.WM_COMMAND, IDOK)
    dialog.wait_until(lambda: not chooser.exists(), "the file dialog to close")
