// The executable's resources, compiled from the runner's resource script into this program
// and read back as Windows reads them.
#include "win32/resource_ids.h"
#include "win32_check.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring ownPath()
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::wstring versionText(const std::vector<BYTE> &info, const wchar_t *name)
{
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || !value)
        return L"<missing>";
    return static_cast<const wchar_t *>(value);
}

void readsVersion()
{
    const std::wstring path = ownPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    CHECK(size > 0);
    if (size == 0)
        return;
    std::vector<BYTE> info(size);
    CHECK(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    CHECK(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    if (fixed) {
        CHECK_EQ(fixed->dwSignature, 0xFEEF04BDu);
        CHECK_EQ(fixed->dwFileVersionMS, (1u << 16) | 1u);
        CHECK_EQ(fixed->dwFileVersionLS, (3u << 16) | 4u);
        CHECK_EQ(fixed->dwProductVersionMS, (1u << 16) | 1u);
        CHECK_EQ(fixed->dwProductVersionLS, (3u << 16) | 4u);
        CHECK_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    }

    struct Translation {
        WORD language;
        WORD codePage;
    } *translation = nullptr;
    CHECK(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
        reinterpret_cast<void **>(&translation), &length));
    CHECK_EQ(length, sizeof(Translation));
    if (translation) {
        CHECK_EQ(translation->language, 0x0409);
        CHECK_EQ(translation->codePage, 1252);
    }

    CHECK(versionText(info, L"FileVersion") == L"1.1.3+4");
    CHECK(versionText(info, L"ProductVersion") == L"1.1.3+4");
    CHECK(versionText(info, L"FileDescription") == L"Kelbrin");
    CHECK(versionText(info, L"InternalName") == L"Kelbrin");
    CHECK(versionText(info, L"ProductName") == L"Kelbrin");
    CHECK(versionText(info, L"OriginalFilename") == L"kelbrin.exe");
}

#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

void readsIconGroup()
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(KELBRIN_ICON_GROUP), RT_GROUP_ICON);
    CHECK(found != nullptr);
    if (!found)
        return;
    const auto *data = static_cast<const BYTE *>(LockResource(LoadResource(nullptr, found)));
    IconGroupHeader header;
    std::memcpy(&header, data, sizeof(header));
    CHECK_EQ(header.type, 1);
    CHECK_EQ(header.count, 6);
    if (header.count != 6)
        return;
    const int sizes[6] = { 16, 32, 48, 64, 128, 256 };
    for (int i = 0; i < 6; ++i) {
        IconGroupEntry entry;
        std::memcpy(&entry, data + sizeof(header) + i * sizeof(entry), sizeof(entry));
        const int side = entry.width == 0 ? 256 : entry.width;
        CHECK_EQ(side, sizes[i]);
        CHECK_EQ(entry.width, entry.height);
        CHECK_EQ(entry.bitCount, 32);
        // Each image is there and as large as the group says.
        HRSRC image = FindResourceW(nullptr, MAKEINTRESOURCEW(entry.id), RT_ICON);
        CHECK(image != nullptr);
        if (image)
            CHECK_EQ(SizeofResource(nullptr, image), entry.bytes);
    }
}

void readsManifest()
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    CHECK(found != nullptr);
    if (!found)
        return;
    const auto *data = static_cast<const char *>(LockResource(LoadResource(nullptr, found)));
    const std::string manifest(data, SizeofResource(nullptr, found));
    const char *const expected[] = {
        "level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2</dpiAwareness>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>", // Windows 10
    };
    for (const char *text : expected) {
        const bool present = manifest.find(text) != std::string::npos;
        if (!present)
            std::fprintf(stderr, "manifest lacks %s\n", text);
        CHECK(present);
    }
}

} // namespace

int main()
{
    readsVersion();
    readsIconGroup();
    readsManifest();
    return win32check::finish("runner_win32_resources");
}
