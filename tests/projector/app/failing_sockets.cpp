// Takes the place of ws2_32.dll on a machine whose network is not ready.
constexpr int kSystemNotReady = 10091;

extern "C" __declspec(dllexport) int __stdcall WSAStartup(unsigned short, void*) {
  return kSystemNotReady;
}
