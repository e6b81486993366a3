#include "fake_registry.h"

namespace kelbrin {

const QString FakeRegistry::successText
    = QStringLiteral("The operation completed successfully.\r\n");
const QString FakeRegistry::notFoundText = QStringLiteral(
    "ERROR: The system was unable to find the specified registry key or value.\r\n");
const QString FakeRegistry::accessDeniedText = QStringLiteral("ERROR: Access is denied.\r\n");
const QString FakeRegistry::invalidSyntaxText
    = QStringLiteral("ERROR: Invalid syntax.\r\nType \"REG ADD /?\" for usage.\r\n");

namespace {

const QString defaultValueLabel = QStringLiteral("(Default)");

ProcessResult failure(const QString &message)
{
    return FakeProcessRunner::finished(1, {}, message);
}

// reg's input forms: decimal, or 0x and hexadecimal digits; 32 bits.
std::optional<quint32> parseDword(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        ? text.mid(2).toULongLong(&ok, 16)
        : text.toULongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(value);
}

std::optional<QString> printedData(const QString &type, const QString &data)
{
    if (type == u"REG_DWORD") {
        const std::optional<quint32> value = parseDword(data);
        if (!value)
            return std::nullopt;
        return QStringLiteral("0x") + QString::number(*value, 16);
    }
    if (type == u"REG_BINARY") {
        if (data.size() % 2 != 0)
            return std::nullopt;
        for (QChar c : data) {
            if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
                return std::nullopt;
        }
        return data.toUpper();
    }
    if (type == u"REG_SZ" || type == u"REG_EXPAND_SZ" || type == u"REG_MULTI_SZ")
        return data;
    return std::nullopt;
}

// Options of a reg command line after the key: "/v" name, "/ve", "/t" type, "/d" data, "/f".
struct RegOptions {
    std::optional<QString> valueName; // "" for /ve
    QString type = QStringLiteral("REG_SZ");
    QString data;
    bool valid = true;
};

RegOptions parseOptions(const QStringList &arguments)
{
    RegOptions options;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString option = arguments[i].toLower();
        const bool hasNext = i + 1 < arguments.size();
        if (option == u"/v" && hasNext)
            options.valueName = arguments[++i];
        else if (option == u"/ve")
            options.valueName = QString();
        else if (option == u"/t" && hasNext)
            options.type = arguments[++i].toUpper();
        else if (option == u"/d" && hasNext)
            options.data = arguments[++i];
        else if (option == u"/f" || option == u"/va")
            continue;
        else
            options.valid = false;
    }
    return options;
}

QString valueLine(const FakeRegistry::Value &value)
{
    return QStringLiteral("    ") + (value.name.isEmpty() ? defaultValueLabel : value.name)
        + QStringLiteral("    ") + value.type + QStringLiteral("    ") + value.data
        + QStringLiteral("\r\n");
}

} // namespace

QString FakeRegistry::normalizedPath(const QString &key)
{
    static const QList<std::pair<QString, QString>> roots = {
        { QStringLiteral("HKLM"), QStringLiteral("HKEY_LOCAL_MACHINE") },
        { QStringLiteral("HKCU"), QStringLiteral("HKEY_CURRENT_USER") },
        { QStringLiteral("HKCR"), QStringLiteral("HKEY_CLASSES_ROOT") },
        { QStringLiteral("HKU"), QStringLiteral("HKEY_USERS") },
        { QStringLiteral("HKCC"), QStringLiteral("HKEY_CURRENT_CONFIG") },
    };
    QString path = key;
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const qsizetype slash = path.indexOf(QLatin1Char('\\'));
    const QString root = (slash < 0 ? path : path.left(slash)).toUpper();
    const QString rest = slash < 0 ? QString() : path.mid(slash);
    for (const auto &[shortName, longName] : roots) {
        if (root == shortName || root == longName)
            return longName + rest;
    }
    return {};
}

bool FakeRegistry::writeDenied(const QString &key) const
{
    const QString path = lookupKey(key);
    for (const QString &prefix : m_denied) {
        if (path == prefix || path.startsWith(prefix + QLatin1Char('\\')))
            return true;
    }
    return false;
}

FakeRegistry::Key &FakeRegistry::ensureKey(const QString &key)
{
    const QString path = normalizedPath(key);
    // Creating a key creates the keys above it.
    qsizetype slash = path.indexOf(QLatin1Char('\\'));
    while (slash > 0) {
        const QString parent = path.left(slash);
        if (!m_keys.contains(parent.toLower()))
            m_keys.insert(parent.toLower(), Key { parent, {} });
        slash = path.indexOf(QLatin1Char('\\'), slash + 1);
    }
    auto it = m_keys.find(path.toLower());
    if (it == m_keys.end())
        it = m_keys.insert(path.toLower(), Key { path, {} });
    return *it;
}

bool FakeRegistry::setValue(
    const QString &key, const QString &name, const QString &type, const QString &data)
{
    const std::optional<QString> printed = printedData(type, data);
    if (!printed || normalizedPath(key).isEmpty())
        return false;
    Key &entry = ensureKey(key);
    for (Value &value : entry.values) {
        if (value.name.compare(name, Qt::CaseInsensitive) == 0) {
            value.type = type;
            value.data = *printed;
            return true;
        }
    }
    entry.values.append(Value { name, type, *printed });
    return true;
}

void FakeRegistry::setDword(const QString &key, const QString &name, quint32 value)
{
    setValue(key, name, QStringLiteral("REG_DWORD"), QString::number(value));
}

void FakeRegistry::setString(const QString &key, const QString &name, const QString &value)
{
    setValue(key, name, QStringLiteral("REG_SZ"), value);
}

void FakeRegistry::createKey(const QString &key)
{
    ensureKey(key);
}

void FakeRegistry::removeValue(const QString &key, const QString &name)
{
    auto it = m_keys.find(lookupKey(key));
    if (it == m_keys.end())
        return;
    it->values.removeIf(
        [&name](const Value &value) { return value.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void FakeRegistry::removeKey(const QString &key)
{
    const QString path = lookupKey(key);
    m_keys.removeIf([&path](const auto &entry) {
        return entry.key() == path || entry.key().startsWith(path + QLatin1Char('\\'));
    });
}

void FakeRegistry::denyWrites(const QString &keyPrefix)
{
    m_denied.insert(lookupKey(keyPrefix));
}

bool FakeRegistry::hasKey(const QString &key) const
{
    return m_keys.contains(lookupKey(key));
}

std::optional<FakeRegistry::Value> FakeRegistry::value(
    const QString &key, const QString &name) const
{
    const auto it = m_keys.constFind(lookupKey(key));
    if (it == m_keys.constEnd())
        return std::nullopt;
    for (const Value &entry : it->values) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

std::optional<QString> FakeRegistry::data(const QString &key, const QString &name) const
{
    const std::optional<Value> found = value(key, name);
    return found ? std::optional<QString>(found->data) : std::nullopt;
}

bool FakeRegistry::isRegProgram(const QString &program)
{
    const QString lower = program.toLower();
    const QString fileName = lower.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    return fileName == u"reg" || fileName == u"reg.exe";
}

ProcessResult FakeRegistry::answer(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return failure(invalidSyntaxText);
    if (normalizedPath(arguments[1]).isEmpty())
        return failure(QStringLiteral("ERROR: Invalid key name.\r\n"));
    const QString operation = arguments[0].toLower();
    if (operation == u"add")
        return add(arguments);
    if (operation == u"query")
        return query(arguments);
    if (operation == u"delete")
        return remove(arguments);
    return failure(invalidSyntaxText);
}

ProcessResult FakeRegistry::add(const QStringList &arguments)
{
    const RegOptions options = parseOptions(arguments);
    if (!options.valid)
        return failure(invalidSyntaxText);
    if (writeDenied(arguments[1]))
        return failure(accessDeniedText);
    if (!options.valueName) {
        ensureKey(arguments[1]);
    } else if (!setValue(arguments[1], *options.valueName, options.type, options.data)) {
        return failure(invalidSyntaxText);
    }
    return FakeProcessRunner::finished(0, successText);
}

ProcessResult FakeRegistry::query(const QStringList &arguments)
{
    const RegOptions options = parseOptions(arguments);
    if (!options.valid)
        return failure(invalidSyntaxText);
    const auto it = m_keys.constFind(lookupKey(arguments[1]));
    if (it == m_keys.constEnd())
        return failure(notFoundText);
    // The key is echoed as given, with its root spelled out.
    QString out = QStringLiteral("\r\n") + normalizedPath(arguments[1]) + QStringLiteral("\r\n");
    if (options.valueName) {
        const std::optional<Value> found = value(arguments[1], *options.valueName);
        if (!found)
            return failure(notFoundText);
        return FakeProcessRunner::finished(0, out + valueLine(*found) + QStringLiteral("\r\n"));
    }
    for (const Value &entry : it->values)
        out += valueLine(entry);
    out += QStringLiteral("\r\n");
    const QString prefix = it.key() + QLatin1Char('\\');
    for (auto child = m_keys.constBegin(); child != m_keys.constEnd(); ++child) {
        if (child.key().startsWith(prefix) && !child.key().mid(prefix.size()).contains(u'\\'))
            out += child->path + QStringLiteral("\r\n");
    }
    return FakeProcessRunner::finished(0, out);
}

ProcessResult FakeRegistry::remove(const QStringList &arguments)
{
    const RegOptions options = parseOptions(arguments);
    if (!options.valid)
        return failure(invalidSyntaxText);
    if (!hasKey(arguments[1]))
        return failure(notFoundText);
    if (writeDenied(arguments[1]))
        return failure(accessDeniedText);
    if (options.valueName) {
        if (!value(arguments[1], *options.valueName))
            return failure(notFoundText);
        removeValue(arguments[1], *options.valueName);
    } else if (arguments.contains(QStringLiteral("/va"), Qt::CaseInsensitive)) {
        m_keys[lookupKey(arguments[1])].values.clear();
    } else {
        removeKey(arguments[1]);
    }
    return FakeProcessRunner::finished(0, successText);
}

FakeProcessRunner::Handler FakeRegistry::handler(FakeProcessRunner::Handler fallback)
{
    return [this, fallback = std::move(fallback)](const ProcessCall &call) {
        if (isRegProgram(call.program))
            return answer(call.arguments);
        return fallback ? fallback(call) : FakeProcessRunner::finished(0);
    };
}

} // namespace kelbrin
