// An in-memory registry behind the fake process runner: answers `reg add`, `reg query` and
// `reg delete` with the output shapes and exit codes of Windows' reg.exe, so engines that
// write and read the registry through reg can be tested end to end.
#pragma once

#include "fake_process_runner.h"

#include <QMap>
#include <QSet>
#include <optional>

namespace kelbrin {

class FakeRegistry
{
public:
    struct Value {
        QString name; // as stored; empty for the default value
        QString type; // "REG_SZ", "REG_DWORD", "REG_BINARY", ...
        QString data; // as `reg query` prints it ("0x26", "9012038010000000", "text")
    };

    // Writes as `reg add` would; `data` in reg's input form (decimal or 0x for DWORD).
    // False when the type or data is not accepted.
    bool setValue(
        const QString &key, const QString &name, const QString &type, const QString &data);
    void setDword(const QString &key, const QString &name, quint32 value);
    void setString(const QString &key, const QString &name, const QString &value);
    void createKey(const QString &key);
    void removeValue(const QString &key, const QString &name);
    void removeKey(const QString &key);
    // Writes and deletes below this key answer "Access is denied" (a non-elevated HKLM).
    void denyWrites(const QString &keyPrefix);

    bool hasKey(const QString &key) const;
    std::optional<Value> value(const QString &key, const QString &name) const;
    // `reg query` data text of a value, or nullopt.
    std::optional<QString> data(const QString &key, const QString &name) const;

    // True for the programs reg.exe answers: "reg", "reg.exe" or a path ending in it.
    static bool isRegProgram(const QString &program);
    // The answer to one reg call.
    ProcessResult answer(const QStringList &arguments);
    // A runner handler: reg calls go to this registry, every other call to `fallback`
    // (exit code 0 and no output when none is given). The registry must outlive it.
    FakeProcessRunner::Handler handler(FakeProcessRunner::Handler fallback = {});

    static const QString successText;
    static const QString notFoundText;
    static const QString accessDeniedText;
    static const QString invalidSyntaxText;

private:
    struct Key {
        QString path; // full root name, as first created
        QList<Value> values;
    };

    static QString normalizedPath(const QString &key);
    static QString lookupKey(const QString &key) { return normalizedPath(key).toLower(); }
    bool writeDenied(const QString &key) const;
    Key &ensureKey(const QString &key);
    ProcessResult add(const QStringList &arguments);
    ProcessResult query(const QStringList &arguments);
    ProcessResult remove(const QStringList &arguments);

    QMap<QString, Key> m_keys; // by lower-case full path
    QSet<QString> m_denied; // lower-case full path prefixes
};

} // namespace kelbrin
