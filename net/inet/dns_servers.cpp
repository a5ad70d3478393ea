#include "net/inet/dns_servers.h"

#include "framework/application.h"
#include "framework/registry.h"
#include "net/inet/dhcp_info.h"
#include "net/inet/name_servers.h"

namespace tolvex {
namespace {

using Addresses = std::vector<Ipv4Address>;

// False when the key has no such value, a plain string of two bytes or more. A value of another
// type is not read.
bool AppendNameServers(HKEY parent, const std::string& path, Addresses& servers) {
  const auto value = ReadRegistryValue(OpenRegistryKey(parent, path).get(), "NameServer");
  if (!value || value->type != REG_SZ || value->data.size() < 2) return false;
  const std::vector<Ipv4Address> listed = ParseNameServers(UpToNul(AsText(value->data)));
  servers.insert(servers.end(), listed.begin(), listed.end());
  return true;
}

Addresses DnsServersNt() {
  const std::string path = R"(SYSTEM\CurrentControlSet\Services\Tcpip\parameters)";
  Addresses servers;
  AppendNameServers(HKEY_LOCAL_MACHINE, path + "\\Transient", servers);
  AppendNameServers(HKEY_LOCAL_MACHINE, path, servers);
  const UniqueRegKey interfaces = OpenRegistryKey(HKEY_LOCAL_MACHINE, path + "\\Interfaces");
  char name[MAX_PATH + 1];
  for (DWORD i = 0; RegEnumKeyA(interfaces.get(), i, name, sizeof name) == ERROR_SUCCESS; ++i) {
    AppendNameServers(interfaces.get(), name, servers);
  }
  return servers;
}

UniqueHandle OpenDriver(const char* path) {
  return UniqueHandle(NullIfInvalid(
      CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr)));
}

// The driver answers a buffer that is too small with the size that it needs, in that buffer.
Bytes ReadDhcpInfo() {
  constexpr DWORD kQueryInfo = 1;
  UniqueHandle driver = OpenDriver(R"(\\.\VDHCP)");
  if (!driver) driver = OpenDriver(R"(\\.\VDHCP.VXD)");
  if (!driver) return {};
  const auto query = [&driver](Bytes& buffer) {
    DWORD returned = 0;
    return DeviceIoControl(driver.get(), kQueryInfo, buffer.data(), buffer.size(), buffer.data(),
                           buffer.size(), &returned, nullptr);
  };
  Bytes size(sizeof(uint32_t));
  if (query(size) || GetLastError() != ERROR_BUFFER_OVERFLOW) return {};
  Bytes block(ByteReader(size).u32());
  return query(block) ? block : Bytes();
}

Addresses DnsServers9x() {
  constexpr char kPath[] = R"(SYSTEM\CurrentControlSet\Services\VxD\MSTCP)";
  Addresses servers;
  if (AppendNameServers(HKEY_LOCAL_MACHINE, kPath, servers)) return servers;
  return DnsServersInDhcpInfo(ReadDhcpInfo());
}

}  // namespace

std::vector<Ipv4Address> ConfiguredDnsServers() {
  return IsWindows9x() ? DnsServers9x() : DnsServersNt();
}

}  // namespace tolvex
