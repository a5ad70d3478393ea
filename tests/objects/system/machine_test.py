"""The desktop classes against what a script cannot arrange or check by itself."""

import hashlib
import random
import unittest
import zlib

from tests.support import win32
from tests.support.projector import run_script, script_projector


class MachineTest(unittest.TestCase):
    def test_version_names_windows_xp_and_98(self):
        self.addCleanup(self.pose_as, "winxp")
        for name, pattern in [("winxp", r"Windows XP 5\.01\.2600 Service Pack \d"),
                              ("win98", r"Windows 98 4\.10\.2222  A "),
                              ("win7", r" 6\.01\.7601 Service Pack 1")]:
            self.pose_as(name)
            self.assertRegex(run_script("trace(SysInfo.version);").trace[0], f"^{pattern}$")

    def test_dns_servers_come_from_the_dhcp_driver_on_98(self):
        self.addCleanup(self.pose_as, "winxp")
        self.pose_as("win98")
        run = run_script("""
            var probe = "Z:" + Shell.getEnvironmentVariable("TOLVEX_BIN") + "/system_probe.dll";
            Dll.registerFunction(probe, "Intercept", "intercept", "cdecl", "long");
            trace(Inet.getDNS().length);
            intercept();
            trace(Inet.getDNS().join());
        """)
        self.assertEqual(run.trace, ["0", "10.1.2.3"])

    def test_large_content_agrees_with_zlib_and_hashlib(self):
        data = bytes(random.Random(1).choices(b"abc\0\xff\r\n\x1a", k=300_001))
        source = """
            var plain = StringStream.readFromFile("packed").uncompress();
            plain.saveToFile("plain");
            plain.compress(9).saveToFile("repacked");
            trace(plain.crc, " ", Encryption.md5File("plain"));
            trace(StringStream.readFromFile("cut").uncompress() === null);
        """
        files = {"packed": zlib.compress(data) + b"trailer", "cut": zlib.compress(data)[:-1]}
        with script_projector(source, files=files) as projector:
            projector.wait_for_exit()
            self.assertEqual(projector.trace(),
                             [f"{zlib.crc32(data)} {hashlib.md5(data).hexdigest()}", "true"])
            self.assertEqual(zlib.decompress((projector.folder / "repacked").read_bytes()), data)

    @staticmethod
    def pose_as(version):
        win32.write_registry(win32.HKEY_CURRENT_USER, r"Software\Wine\AppDefaults\projector.exe",
                             "Version", version)


if __name__ == "__main__":
    unittest.main()
