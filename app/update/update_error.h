// The one error of the update service's steps. The check itself catches every one of them.
#pragma once

#include <QString>
#include <stdexcept>

namespace kelbrin {

class UpdateError : public std::runtime_error
{
public:
    enum class Kind {
        Asset, // the pinned certificate could not be loaded
        Connection, // no connection, or it broke off
        Certificate, // the server is not the pinned one
        Timeout, // no answer in time
        Protocol, // a reply that breaks the protocol
        File, // the installer could not be written or read
        Mismatch, // the installer on disk is not the one announced
        Start, // the installer did not start
    };

    UpdateError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_message(message)
    { }

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

} // namespace kelbrin
