#pragma once
// Texts cross between the program and Qt here only. The program holds text as
// Latin-1 bytes in std::string (the degree sign is the byte 0xB0); Qt holds
// Unicode. Characters outside Latin-1 coming back from Qt become '?'.
//
// File and folder names are not texts: the program holds them as the OS's
// bytes (rtl/NameText.h), and they cross with Qt's file-name encoding,
// qname and osname, never as Latin-1.

#include <QFile>
#include <QString>
#include <string>

namespace platform
{

inline QString qs(const std::string& latin1)
{
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

inline std::string ls(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// An OS file or folder name for Qt (a path to open, a dialog's folder, a
// program or argument to start, a name to show).
inline QString qname(const std::string& name)
{
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

// A name from Qt (a dialog's choice, a typed path, Qt's current folder) as
// the OS's bytes.
inline std::string osname(const QString& name)
{
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace platform

using platform::ls;
using platform::osname;
using platform::qname;
using platform::qs;
