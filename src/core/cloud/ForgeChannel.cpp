/*
 * Holds the chosen release channel, read from the settings once at construction and written back
 * on each accepted switch, even one to the current value.
 */
#include "ForgeChannel.h"

#include "core/platform/SettingsStore.h"

using namespace Qt::StringLiterals;

ForgeChannel::ForgeChannel(SettingsStore& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    // A value stored as anything but a string counts as none and gives "stable".
    const QVariant stored = m_settings.value(kChannel);
    m_channel = stored.metaType().id() == QMetaType::QString ? stored.toString() : u"stable"_s;
}

bool ForgeChannel::switchTo(const QString& value)
{
    if (value != u"stable"_s && value != u"preview"_s)
        return false;
    m_channel = value;
    save();
    Q_EMIT channelChanged(m_channel);
    m_message = value == u"stable"_s ? u"已切换到 Stable"_s : u"已切换到 Preview"_s;
    Q_EMIT messageChanged(m_message);
    return true;
}

void ForgeChannel::save()
{
    m_settings.setValue(kChannel, m_channel);
}
