/*
 * Builds the text of two PowerShell scripts from fixed line tables and a fixed table of package
 * registrations. staleExtensionKeys() turns the registrations into full registry paths once, and
 * buildScript() writes those paths into whichever line table it is given, at the marker line. Both
 * scripts therefore work on the same keys in the same order. Nothing is run here; callers receive
 * finished text.
 */
#include "registry_junk_scripts.h"

namespace kelbrin {
namespace {

// The two parts in which the key paths differ. The contract is stored without its "Windows."
// prefix, because staleExtensionKeys() adds it: "File" ends up as
// "ContractId\Windows.File\PackageId\" followed by the package.
struct ExtensionKey {
    const char16_t *contract;
    const char16_t *package;
};

// Background-task, launch, protocol and share registrations left behind by removed apps.
constexpr ExtensionKey kExtensionKeys[] = {
    { u"BackgroundTasks", u"46928bounde.EclipseManager_2.2.4.51_neutral__a5h4egax66k6y" },
    { u"BackgroundTasks", u"ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__24pqs290vpjk0" },
    { u"BackgroundTasks", u"Microsoft.MicrosoftOfficeHub_17.7909.7600.0_x64__8wekyb3d8bbwe" },
    { u"BackgroundTasks", u"Microsoft.PPIProjection_10.0.15063.0_neutral_neutral_cw5n1h2txyewy" },
    { u"BackgroundTasks",
        u"Microsoft.XboxGameCallableUI_1000.15063.0.0_neutral_neutral_cw5n1h2txyewy" },
    { u"BackgroundTasks",
        u"Microsoft.XboxGameCallableUI_1000.16299.15.0_neutral_neutral_cw5n1h2txyewy" },
    { u"File", u"ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__24pqs290vpjk0" },
    { u"Launch", u"46928bounde.EclipseManager_2.2.4.51_neutral__a5h4egax66k6y" },
    { u"Launch", u"ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__24pqs290vpjk0" },
    { u"Launch", u"Microsoft.PPIProjection_10.0.15063.0_neutral_neutral_cw5n1h2txyewy" },
    { u"Launch", u"Microsoft.XboxGameCallableUI_1000.15063.0.0_neutral_neutral_cw5n1h2txyewy" },
    { u"Launch", u"Microsoft.XboxGameCallableUI_1000.16299.15.0_neutral_neutral_cw5n1h2txyewy" },
    { u"PreInstalledConfigTask",
        u"Microsoft.MicrosoftOfficeHub_17.7909.7600.0_x64__8wekyb3d8bbwe" },
    { u"Protocol", u"ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__24pqs290vpjk0" },
    { u"Protocol", u"Microsoft.PPIProjection_10.0.15063.0_neutral_neutral_cw5n1h2txyewy" },
    { u"Protocol", u"Microsoft.XboxGameCallableUI_1000.15063.0.0_neutral_neutral_cw5n1h2txyewy" },
    { u"Protocol", u"Microsoft.XboxGameCallableUI_1000.16299.15.0_neutral_neutral_cw5n1h2txyewy" },
    { u"ShareTarget", u"ActiproSoftwareLLC.562882FEEB491_2.6.18.18_neutral__24pqs290vpjk0" },
};

struct ScriptLine {
    int tabs;
    const char16_t *text;
};

// Where the key list goes: the line that opens "$bloatKeys = @(".
constexpr const char16_t *kKeyListLine = u"$bloatKeys = @(";

// Only the last line writes to the output, so the number stays easy to read back. MRUListEx is
// passed over because Explorer keeps the order of the entries in it.
constexpr ScriptLine kScanLines[] = {
    { 4, u"$ErrorActionPreference = 'SilentlyContinue'" },
    { 4, u"$c = 0" },
    { 4, u"$path = \"HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs\"" },
    { 4, u"if (Test-Path $path) {" },
    { 5, u"$props = (Get-ItemProperty -Path $path).PSObject.Properties" },
    { 5, u"foreach ($p in $props) {" },
    { 6, u"if ($p.Name -ne \"MRUListEx\") { $c++ }" },
    { 5, u"}" },
    { 4, u"}" },
    { 4, kKeyListLine },
    { 4, u"foreach ($k in $bloatKeys) {" },
    { 5, u"if (Test-Path $k) { $c++ }" },
    { 4, u"}" },
    { 4, u"Write-Output $c" },
};

// Its conditions mirror kScanLines and have to change together with them, or the two counts stop
// describing the same items. -Recurse takes subkeys along; without it Remove-Item asks for
// confirmation when a key has children.
constexpr ScriptLine kCleanLines[] = {
    { 4, u"$ErrorActionPreference = 'SilentlyContinue'" },
    { 4, u"$c = 0" },
    { 4, u"$path = \"HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs\"" },
    { 4, u"if (Test-Path $path) {" },
    { 5, u"$props = (Get-ItemProperty -Path $path).PSObject.Properties" },
    { 5, u"foreach ($p in $props) {" },
    { 6, u"if ($p.Name -ne \"MRUListEx\") {" },
    { 7, u"Remove-ItemProperty -Path $path -Name $p.Name -ErrorAction SilentlyContinue" },
    { 7, u"$c++" },
    { 6, u"}" },
    { 5, u"}" },
    { 4, u"}" },
    { 4, kKeyListLine },
    { 4, u"foreach ($k in $bloatKeys) {" },
    { 5, u"if (Test-Path $k) {" },
    { 6, u"Remove-Item -Path $k -Recurse -Force -ErrorAction SilentlyContinue" },
    { 6, u"$c++" },
    { 5, u"}" },
    { 4, u"}" },
    { 4, u"Write-Output $c" },
};

// N comes from the table itself, so lines can be added or removed without updating a count.
template <size_t N> QString buildScript(const ScriptLine (&lines)[N])
{
    // The keys are fixed text of this program, written as double-quoted literals.
    QStringList quoted;
    // PowerShell expands "$" and backticks inside double quotes, so a key added to the table must
    // contain neither, nor a double quote.
    for (const QString &key : staleExtensionKeys())
        quoted.append(QLatin1Char('"') + key + QLatin1Char('"'));
    QString script;
    for (const ScriptLine &line : lines) {
        script += QString(line.tabs, QLatin1Char('\t'));
        script += QString::fromUtf16(line.text);
        // This compares addresses, not text. It works because both tables use the kKeyListLine
        // constant; a row that spelled out the same words as its own literal might not match,
        // leaving the array open. With keys A and B the line becomes $bloatKeys = @("A","B").
        if (line.text == kKeyListLine)
            script += quoted.join(QLatin1Char(',')) + QLatin1Char(')');
        script += QLatin1Char('\n');
    }
    return script + QLatin1String("\t\t\t");
}

} // namespace

const QStringList &staleExtensionKeys()
{
    // Built on the first call, which C++ makes thread-safe for a local static, and kept until the
    // program ends, so the returned reference stays valid.
    static const QStringList keys = [] {
        QStringList list;
        for (const ExtensionKey &key : kExtensionKeys) {
            list.append(
                QLatin1String("Registry::HKEY_CLASSES_ROOT\\Extensions\\ContractId\\Windows.")
                + QString::fromUtf16(key.contract) + QLatin1String("\\PackageId\\")
                + QString::fromUtf16(key.package));
        }
        return list;
    }();
    return keys;
}

QString registryJunkScanScript()
{
    return buildScript(kScanLines);
}

QString registryJunkCleanScript()
{
    return buildScript(kCleanLines);
}

} // namespace kelbrin
