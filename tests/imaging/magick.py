"""ImageMagick as the independent encoder and decoder of the imaging tests."""
import shlex
import subprocess


def convert(arguments, folder):
    """Runs convert in a folder, and returns what it wrote to its output."""
    return subprocess.run(["convert-im6", "-quiet", *shlex.split(arguments)], cwd=folder,
                          check=True, stdout=subprocess.PIPE).stdout


def decode(arguments, folder):
    """The width, the height and the RGB bytes of the picture that the arguments make."""
    _, size, _, pixels = convert(f"{arguments} -strip -depth 8 ppm:-", folder).split(b"\n", 3)
    return (*map(int, size.split()), pixels)


def largest_difference(first, second):
    if first == second:
        return 0
    return max(abs(a - b) for a, b in zip(first, second, strict=True))
