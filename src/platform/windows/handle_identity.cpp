#include "platform/windows/handle_identity.hpp"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/descriptors.hpp"

namespace counttab::platform {
namespace {

using CompareObjectHandlesCall = BOOL(WINAPI*)(HANDLE, HANDLE);

// CompareObjectHandles tells whether two handles are one object; kernelbase.dll
// has it from Windows 10 on (wine too), kernel32.dll does not export it, so it
// is looked up rather than imported. Nullptr on an older system.
CompareObjectHandlesCall compare_object_handles() {
  static const CompareObjectHandlesCall call = [] {
    const HMODULE kernelbase = ::GetModuleHandleW(L"kernelbase.dll");
    if (kernelbase == nullptr) return CompareObjectHandlesCall{};
    return std::bit_cast<CompareObjectHandlesCall>(
        ::GetProcAddress(kernelbase, "CompareObjectHandles"));
  }();
  return call;
}

// What tells a file apart from every other: its ID on its volume. Wine tells
// no volume (0) for a file it was handed by a Unix parent as a standard stream,
// and its ID is then the Unix inode number, which a file on another file
// system may share; the file's times, where there are any, then decide too.
struct FileIdentity {
  ULONGLONG volume = 0;
  FILE_ID_128 id{};
  std::optional<std::pair<LONGLONG, LONGLONG>> write_and_change_times;
};

std::optional<FileIdentity> file_identity(HANDLE handle) {
  FileIdentity identity;
  FILE_ID_INFO id_info{};
  if (::GetFileInformationByHandleEx(handle, FileIdInfo, &id_info, sizeof id_info)) {
    identity.volume = id_info.VolumeSerialNumber;
    identity.id = id_info.FileId;
  } else {
    // File systems without 128-bit IDs (FAT) give the 64-bit index.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
    identity.volume = info.dwVolumeSerialNumber;
    const ULONGLONG index = (ULONGLONG{info.nFileIndexHigh} << 32U) | info.nFileIndexLow;
    std::memcpy(identity.id.Identifier, &index, sizeof index);
  }
  // An ID of zeros is no file's: a pipe or device that reports nothing.
  if (std::all_of(std::begin(identity.id.Identifier), std::end(identity.id.Identifier),
                  [](BYTE b) { return b == 0; })) {
    return std::nullopt;
  }
  FILE_BASIC_INFO basic{};
  if (::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
    identity.write_and_change_times = {basic.LastWriteTime.QuadPart, basic.ChangeTime.QuadPart};
  }
  return identity;
}

bool same_identity(const FileIdentity& a, const FileIdentity& b) {
  if (std::memcmp(a.id.Identifier, b.id.Identifier, sizeof a.id.Identifier) != 0) return false;
  if (a.volume != 0 && b.volume != 0) return a.volume == b.volume;
  return a.write_and_change_times == b.write_and_change_times;
}

}  // namespace

void* handle_of(int fd) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the C runtime hands the handle over as an intptr_t
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

bool same_target(void* a, void* b) {
  if (a == INVALID_HANDLE_VALUE || b == INVALID_HANDLE_VALUE) return false;
  if (a == b) return true;
  // One object: also a pipe or console, which have no file ID on Windows.
  if (const CompareObjectHandlesCall compare = compare_object_handles();
      compare != nullptr && compare(a, b)) {
    return true;
  }
  // Two objects, one file: each opening of a file is an object of its own.
  const std::optional<FileIdentity> identity_a = file_identity(a);
  const std::optional<FileIdentity> identity_b = identity_a ? file_identity(b) : std::nullopt;
  return identity_b && same_identity(*identity_a, *identity_b);
}

bool standard_stream_writes_into(void* file) {
  return same_target(file, handle_of(kStandardOutput)) ||
         same_target(file, handle_of(kStandardError));
}

}  // namespace counttab::platform
