#include "platform/platform.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace pelvo::platform {

#ifdef _WIN32

namespace {

const wchar_t *wide(const QString &text) { return reinterpret_cast<const wchar_t *>(text.utf16()); }

// Opens each of the three keys in turn, creating it if missing, as the access layer does.
HKEY openAliasesKey()
{
    HKEY key = HKEY_CURRENT_USER;
    for (const wchar_t *name : {L"Software", L"FIBC_Software", L"Aliases"}) {
        HKEY child = nullptr;
        const LONG status =
            RegCreateKeyExW(key, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &child, nullptr);
        if (key != HKEY_CURRENT_USER)
            RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return nullptr;
        key = child;
    }
    return key;
}

void deleteAllValues(HKEY key)
{
    // Deleting shifts the indexes, so the first value is taken until none is left.
    std::vector<wchar_t> name(16384);
    for (;;) {
        DWORD length = DWORD(name.size());
        if (RegEnumValueW(key, 0, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        if (RegDeleteValueW(key, name.data()) != ERROR_SUCCESS)
            return;
    }
}

} // namespace

void RemoveAlias(const QString &aliasName)
{
    HKEY aliases = openAliasesKey();
    if (!aliases)
        return;
    HKEY alias = nullptr;
    if (RegOpenKeyExW(aliases, wide(aliasName), 0, KEY_ALL_ACCESS, &alias) == ERROR_SUCCESS) {
        deleteAllValues(alias);
        RegCloseKey(alias);
        RegDeleteKeyW(aliases, wide(aliasName));
    }
    RegCloseKey(aliases);
}

#else

// No registry here, so no stored alias can override the configured connections.
void RemoveAlias(const QString &) {}

#endif

} // namespace pelvo::platform
