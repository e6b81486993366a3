#include "powershell_syntax.h"

#include <QSysInfo>

#include <optional>
#include <tree_sitter/api.h>

extern "C" const TSLanguage *tree_sitter_powershell(void);

namespace kelbrin::scriptcheck {
namespace {

constexpr qsizetype kShownTextLength = 40;

bool isSingleQuote(QChar c)
{
    return c == u'\'' || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B);
}

// The text of a single-quoted literal between its quotes: a quote followed by a quote stands
// for the second one.
QString decodeVerbatim(QStringView body)
{
    QString value;
    value.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (isSingleQuote(body[i]) && i + 1 < body.size() && isSingleQuote(body[i + 1]))
            ++i;
        value += body[i];
    }
    return value;
}

// The lines between a here-string's opening line and its closing line.
QString hereStringBody(QStringView text)
{
    const qsizetype first = text.indexOf(u'\n');
    qsizetype last = text.lastIndexOf(u'\n');
    if (first < 0 || last <= first)
        return {};
    if (last > 0 && text[last - 1] == u'\r')
        --last;
    return text.mid(first + 1, last - first - 1).toString();
}

std::optional<Literal::Kind> literalKind(QByteArrayView type)
{
    if (type == "verbatim_string_characters")
        return Literal::Kind::verbatim;
    if (type == "verbatim_here_string_characters")
        return Literal::Kind::verbatimHereString;
    if (type == "expandable_string_literal")
        return Literal::Kind::expandable;
    if (type == "expandable_here_string_literal")
        return Literal::Kind::expandableHereString;
    if (type == "decimal_integer_literal" || type == "hexadecimal_integer_literal"
        || type == "real_literal")
        return Literal::Kind::number;
    return std::nullopt;
}

QString literalValue(Literal::Kind kind, QStringView text)
{
    switch (kind) {
    case Literal::Kind::verbatim:
        return decodeVerbatim(text.mid(1, text.size() - 2));
    case Literal::Kind::expandable:
        return text.mid(1, text.size() - 2).toString();
    case Literal::Kind::verbatimHereString:
    case Literal::Kind::expandableHereString:
        return hereStringBody(text);
    case Literal::Kind::number:
        break;
    }
    return text.toString();
}

// A command's name: a quoted one by the text between its quotes.
QString commandName(QStringView text)
{
    if (text.size() >= 2 && isSingleQuote(text.front()) && isSingleQuote(text.back()))
        return decodeVerbatim(text.mid(1, text.size() - 2));
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        return text.mid(1, text.size() - 2).toString();
    return text.toString();
}

QString shown(QStringView text)
{
    QString result = text.left(kShownTextLength).toString();
    if (text.size() > kShownTextLength)
        result += QStringLiteral("...");
    result.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    result.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return result;
}

} // namespace

struct ParsedScript::Tree {
    TSParser *parser = nullptr;
    TSTree *tree = nullptr;
    ~Tree()
    {
        ts_tree_delete(tree);
        ts_parser_delete(parser);
    }
};

QString describe(const SyntaxFault &fault)
{
    return QStringLiteral("%1:%2: %3 '%4'")
        .arg(QString::number(fault.line), QString::number(fault.column),
            fault.kind == SyntaxFault::Kind::missing ? QStringLiteral("MISSING")
                                                     : QStringLiteral("ERROR"),
            fault.text);
}

QString withPlainPunctuation(QString script)
{
    for (QChar &c : script) {
        const char16_t u = c.unicode();
        if (u >= 0x2018 && u <= 0x201B) // ‘ ’ ‚ ‛
            c = u'\'';
        else if (u >= 0x201C && u <= 0x201E) // “ ” „
            c = u'"';
        else if (u >= 0x2013 && u <= 0x2015) // en dash, em dash, horizontal bar
            c = u'-';
    }
    return script;
}

ParsedScript::ParsedScript(const QString &script)
    : m_script(script)
    , m_tree(std::make_unique<Tree>())
{
    // Parsed as UTF-16, so every byte offset halved is a position in the QString.
    const QString plain = withPlainPunctuation(script);
    m_tree->parser = ts_parser_new();
    ts_parser_set_language(m_tree->parser, tree_sitter_powershell());
    const TSInputEncoding encoding = QSysInfo::ByteOrder == QSysInfo::LittleEndian
        ? TSInputEncodingUTF16LE
        : TSInputEncodingUTF16BE;
    m_tree->tree = ts_parser_parse_string_encoding(m_tree->parser, nullptr,
        reinterpret_cast<const char *>(plain.utf16()), uint32_t(plain.size() * 2), encoding);

    const auto textOf = [this](TSNode node) {
        const qsizetype start = ts_node_start_byte(node) / 2;
        const qsizetype end = ts_node_end_byte(node) / 2;
        return QStringView(m_script).mid(start, end - start);
    };
    // Depth first, in the order of the text, without recursion (scripts nest deeply).
    TSTreeCursor cursor = ts_tree_cursor_new(ts_tree_root_node(m_tree->tree));
    bool more = true;
    while (more) {
        const TSNode node = ts_tree_cursor_current_node(&cursor);
        const TSPoint point = ts_node_start_point(node);
        if (ts_node_is_error(node) || ts_node_is_missing(node)) {
            const bool missing = ts_node_is_missing(node);
            m_faults.append({ missing ? SyntaxFault::Kind::missing : SyntaxFault::Kind::error,
                int(point.row) + 1, int(point.column / 2) + 1,
                missing ? QString::fromUtf8(ts_node_type(node)) : shown(textOf(node)) });
        } else if (const auto kind = literalKind(ts_node_type(node))) {
            const QStringView text = textOf(node);
            const qsizetype start = ts_node_start_byte(node) / 2;
            m_literals.append({ *kind, literalValue(*kind, text), start, start + text.size() });
        } else if (QByteArrayView(ts_node_type(node)) == "command") {
            static constexpr char field[] = "command_name";
            const TSNode name = ts_node_child_by_field_name(node, field, sizeof field - 1);
            if (!ts_node_is_null(name))
                m_commandNames.append(commandName(textOf(name).trimmed()));
        }
        // An error's own text is reported once, not again for the errors nested in it.
        if (!ts_node_is_error(node) && ts_tree_cursor_goto_first_child(&cursor))
            continue;
        while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
            if (!ts_tree_cursor_goto_parent(&cursor)) {
                more = false;
                break;
            }
        }
    }
    ts_tree_cursor_delete(&cursor);
}

ParsedScript::~ParsedScript() = default;

const Literal *ParsedScript::literalAt(qsizetype position) const
{
    for (const Literal &literal : m_literals) {
        if (literal.start <= position && position < literal.end)
            return &literal;
    }
    return nullptr;
}

} // namespace kelbrin::scriptcheck
