"""ImageMagick as the independent encoder and decoder of the imaging tests."""
import io
import shlex
import subprocess


def convert(arguments, folder):
    """Runs convert in a folder, and returns what it wrote to its output."""
    # Dithering sets up a table that takes twenty times as long as all else that convert does here.
    command = ["convert-im6", "-quiet", "+dither", *shlex.split(arguments)]
    return subprocess.run(command, cwd=folder, check=True, stdout=subprocess.PIPE).stdout


def decode_each(pictures, folder):
    """The width, the height and the RGB bytes of the one picture that each set of arguments makes."""
    groups = " ".join(f"( {arguments} -strip -depth 8 )" for arguments in pictures)
    output = io.BytesIO(convert(f"-respect-parentheses {groups} -depth 8 ppm:-", folder))
    decoded = []
    while output.readline():
        width, height = map(int, output.readline().split())
        output.readline()
        decoded.append((width, height, output.read(3 * width * height)))
    assert len(decoded) == len(pictures)
    return decoded


def decode(arguments, folder):
    return decode_each([arguments], folder)[0]


def largest_difference(first, second):
    if first == second:
        return 0
    return max(abs(a - b) for a, b in zip(first, second, strict=True))
