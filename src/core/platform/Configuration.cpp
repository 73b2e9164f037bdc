#include "Configuration.h"

#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString keyRule = u"必须恰好是 28 个 ASCII 字符，不含空格和控制字符"_s;

// A key is 28 bytes; anything much longer is not a key file.
constexpr qint64 keyFileLimit = 4096;

QString makeKeyText()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QRandomGenerator* random = QRandomGenerator::system();
    QString text;
    for (qsizetype i = 0; i < BridgeKey::length; ++i)
        text.append(QLatin1Char(alphabet[random->bounded(int(sizeof alphabet - 1))]));
    return text;
}

// Writes the key to a private temporary file, then links it into place, so that the key is
// never readable by others, never half-written, and two first starts agree on one key.
QString createKeyFile(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return u"无法创建目录 %1"_s.arg(QFileInfo(path).absolutePath());

    const QByteArray finalName = QFile::encodeName(path);
    const QByteArray tempName = finalName + ".tmp-" + QByteArray::number(getpid());
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));

    const QByteArray bytes = makeKeyText().toLatin1();
    const bool written =
        ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    QString error;
    if (!written)
        error = QString::fromLocal8Bit(std::strerror(writeErrno));
    else if (::link(tempName.constData(), finalName.constData()) != 0 && errno != EEXIST)
        error = QString::fromLocal8Bit(std::strerror(errno));
    ::unlink(tempName.constData());
    return error;
}

} // namespace

namespace Configuration {

QString directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Lumora"_s;
}

Result<BridgeKey> loadBridgeKey(const QProcessEnvironment& env, const QString& dir)
{
    if (env.contains(u"LUMORA_BRIDGE_KEY"_s)) {
        if (std::optional<BridgeKey> key = BridgeKey::fromText(env.value(u"LUMORA_BRIDGE_KEY"_s)))
            return *key;
        return Outcome::refused(u"环境变量 LUMORA_BRIDGE_KEY 中的签名密钥无效：%1。"_s.arg(keyRule));
    }

    const QString path = dir + u"/bridge.key"_s;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        const QString error = createKeyFile(path);
        if (!error.isEmpty())
            return Outcome::refused(u"无法创建签名密钥文件 %1：%2"_s.arg(path, error));
    }

    // Only a private regular file: a key others can read is no longer a secret.
    const Result<QByteArray> file = WholeFile::read(path, keyFileLimit);
    if (!file)
        return Outcome::refused(u"无法读取签名密钥文件 %1：%2"_s.arg(path, file.text));
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 077) != 0) {
        // chmod changes what a link points to: say which file that is before anyone runs it.
        const QFileInfo link(path);
        if (link.isSymLink())
            return Outcome::refused(
                u"签名密钥文件 %1 是指向 %2 的链接，而 %2 可被其他用户访问；确认是这个文件后，请运行：chmod 600 %2"_s
                    .arg(path, link.canonicalFilePath()));
        return Outcome::refused(u"签名密钥文件 %1 可被其他用户访问，请先运行：chmod 600 %1"_s.arg(path));
    }
    QString text = QString::fromLatin1(*file);
    // A file written with `echo` ends in a line break that is not part of the key.
    if (text.endsWith(u'\n'))
        text.chop(text.endsWith(u"\r\n"_s) ? 2 : 1);
    if (std::optional<BridgeKey> key = BridgeKey::fromText(text))
        return *key;
    return Outcome::refused(u"签名密钥文件 %1 无效：%2。"_s.arg(path, keyRule));
}

QString cloudBaseURL(const QProcessEnvironment& env, const QString& dir)
{
    const QString fromEnv = env.value(u"LUMORA_CLOUD_BASE_URL"_s).trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QSettings ini(dir + u"/lumora.ini"_s, QSettings::IniFormat);
    return ini.value(u"cloudBaseURL"_s).toString().trimmed();
}

} // namespace Configuration
