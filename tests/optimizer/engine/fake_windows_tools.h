// Windows' command-line tools as the tweak engine uses them, answering with their real output
// shapes and keeping the state they change: power schemes (powercfg), the boot option
// (bcdedit), file-system behaviour (fsutil) and the two settings the engine changes and reads
// through PowerShell scripts (interrupt mode, background apps).
#pragma once

#include "testing/fake_process_runner.h"

#include <QMap>

namespace kelbrin::testing {

// Plays the Windows tools behind a fake process runner: a call changes or prints fields kept in
// this object, so what one call changes a later one can read back. The tool is chosen by its file
// name and given the arguments; a program that is not known here succeeds without output.
// PowerShell scripts are not run but recognised by words in their text. The fields are public, so
// a test can set a starting state or look at the result.
class FakeWindowsTools
{
public:
    // Has to be a key of schemes, because the name printed for the active plan is looked up there.
    QString activeScheme = QStringLiteral("381b4222-f694-41f0-9685-ff5bb260df2e");
    QMap<QString, QString> schemes = { { QStringLiteral("381b4222-f694-41f0-9685-ff5bb260df2e"),
        QStringLiteral("Balanced") } };
    // Empty at the start: an option that was not set has no line in the printed boot entry, just
    // as after /deletevalue.
    QMap<QString, QString> bootOptions; // lower-case name -> printed value
    // The keys are in lower case because fsutil lowers the setting's name before it looks here.
    QMap<QString, QString> fsBehavior = { { QStringLiteral("memoryusage"), QStringLiteral("1") },
        { QStringLiteral("disable8dot3"), QStringLiteral("2") } };
    // One flag stands for all devices, as the change script is not run device by device.
    bool msiEnabled = false;
    bool backgroundAppsDisabled = false;

    ProcessResult answer(const ProcessCall &call)
    {
        // Calls name a tool by its full path; the part after the last backslash decides, in any
        // case of letters.
        const QString program = call.program.section(QLatin1Char('\\'), -1).toLower();
        const QStringList &a = call.arguments;
        if (program == u"powercfg.exe")
            return powercfg(a);
        if (program == u"bcdedit.exe")
            return bcdedit(a);
        if (program == u"fsutil.exe")
            return fsutil(a);
        // The script is the last argument, after the switches. A call without arguments has no
        // script and ends in the plain success below.
        if (program == u"powershell.exe" && !a.isEmpty())
            return powershell(a.last());
        return FakeProcessRunner::finished(0);
    }

    FakeProcessRunner::Handler handler()
    {
        // Captures the object itself, not a copy of its state, so the object must stay in place
        // for as long as the handler is used.
        return [this](const ProcessCall &call) { return answer(call); };
    }

private:
    static ProcessResult ok(const QString &out = {}) { return FakeProcessRunner::finished(0, out); }

    ProcessResult powercfg(const QStringList &a)
    {
        // value() gives an empty text where the list is too short, so a call without arguments
        // reaches the last return instead of failing.
        const QString command = a.value(0).toLower();
        if (command == u"/getactivescheme") {
            // At the start this prints "Power Scheme GUID: 381b4222-f694-41f0-9685-ff5bb260df2e
            // (Balanced)".
            return ok(QStringLiteral("Power Scheme GUID: ") + activeScheme + QStringLiteral("  (")
                + schemes.value(activeScheme) + QStringLiteral(")\r\n"));
        }
        if (command == u"-setactive" || command == u"/setactive") {
            // A plan that is not there leaves activeScheme as it was, so a later read still shows
            // the old one.
            if (!schemes.contains(a.value(1)))
                return FakeProcessRunner::finished(
                    1, QStringLiteral("Invalid Parameters -- try \"/?\" for help\r\n"));
            activeScheme = a.value(1);
            return ok();
        }
        if (command == u"/d" || command == u"/delete") {
            // Windows refuses to delete the active scheme or one it does not have.
            if (a.value(1) == activeScheme || !schemes.contains(a.value(1)))
                return FakeProcessRunner::finished(1,
                    QStringLiteral("Unable to perform operation. An unexpected error (0x65b) "
                                   "has occurred: Function failed during execution.\r\n"));
            schemes.remove(a.value(1));
            return ok();
        }
        if (command == u"/duplicatescheme") {
            // Argument 2 is the guid for the copy. It must be free, so a second copy to the same
            // guid fails until the first is deleted.
            if (schemes.contains(a.value(2)))
                return FakeProcessRunner::finished(1);
            schemes.insert(a.value(2), QStringLiteral("Ultimate Performance"));
            return ok(QStringLiteral("Power Scheme GUID: ") + a.value(2)
                + QStringLiteral("  (Ultimate Performance)\r\n"));
        }
        if (command == u"/changename") {
            schemes[a.value(1)] = a.value(2);
            return ok();
        }
        return ok(); // -h on/off and the rest
    }

    ProcessResult bcdedit(const QStringList &a)
    {
        const QString command = a.value(0).toLower();
        if (command == u"/set") {
            // The value is stored as it will be printed, "Yes" for "yes". The name is lowered so
            // that setting, deleting and printing use one key.
            bootOptions.insert(a.value(1).toLower(), a.value(2) == u"yes" ? "Yes" : a.value(2));
            return ok(QStringLiteral("The operation completed successfully.\r\n"));
        }
        if (command == u"/deletevalue") {
            bootOptions.remove(a.value(1).toLower());
            return ok(QStringLiteral("The operation completed successfully.\r\n"));
        }
        QString out = QStringLiteral(
            "\r\nWindows Boot Loader\r\n-------------------\r\nidentifier              "
            "{current}\r\n"
            "device                  partition=C:\r\npath                    "
            "\\WINDOWS\\system32\\winload.efi\r\ndescription             Windows 10\r\n"
            "locale                  en-US\r\nnx                      OptIn\r\n");
        // Names are filled up to 24 columns like the fixed lines: disabledynamictick has 18
        // letters and gets 6 spaces before its value.
        for (auto it = bootOptions.cbegin(); it != bootOptions.cend(); ++it)
            out += it.key().leftJustified(24) + it.value() + QStringLiteral("\r\n");
        return ok(out);
    }

    ProcessResult fsutil(const QStringList &a)
    {
        // The setting is the third argument and, for set, the new value the fourth.
        const QString setting = a.value(2).toLower();
        if (a.value(1).toLower() == u"set") {
            fsBehavior.insert(setting, a.value(3));
            return ok();
        }
        if (setting == u"memoryusage")
            return ok(QStringLiteral("MemoryUsage = ") + fsBehavior.value(setting)
                + QStringLiteral("\r\n"));
        if (setting == u"disable8dot3") {
            const QString state = fsBehavior.value(setting);
            return ok(QStringLiteral("The registry state is: ") + state
                + (state == u"1" ? QStringLiteral(" (Disable 8dot3 name creation on all "
                                                  "volumes).\r\n")
                                 : QStringLiteral(" (Per volume setting - the default).\r\n")));
        }
        return ok();
    }

    ProcessResult powershell(const QString &script)
    {
        // A probe is told from a change by the quoted word 'ENABLED' that it prints, so a change
        // script must not contain it.
        if (script.contains(u"MSISupported")) {
            if (script.contains(u"'ENABLED'"))
                return ok(
                    msiEnabled ? QStringLiteral("ENABLED\r\n") : QStringLiteral("DISABLED\r\n"));
            // The space after the 1 keeps a longer number such as 10 from matching. A change
            // script with another value turns the flag off.
            msiEnabled = script.contains(u"-Name MSISupported -Value 1 ");
            return ok();
        }
        if (script.contains(u"BackgroundAccessApplications")) {
            // ENABLED speaks of the tweak, not of the apps: it is printed when background apps are
            // disabled.
            if (script.contains(u"'ENABLED'"))
                return ok(backgroundAppsDisabled ? QStringLiteral("ENABLED\r\n")
                                                 : QStringLiteral("DISABLED\r\n"));
            backgroundAppsDisabled = script.contains(u"-Name DisabledByUser -Value 1 ");
            return ok();
        }
        return ok();
    }
};

} // namespace kelbrin::testing
