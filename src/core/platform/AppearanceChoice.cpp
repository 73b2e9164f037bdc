/*
 * Works out light or dark from the stored choice and the desktop's preference. Both setters change
 * their input through change(), which compares dark() before and after, so darkChanged comes only
 * when the result flips.
 */
#include "AppearanceChoice.h"

#include "SettingsStore.h"

using namespace Qt::StringLiterals;

namespace {

QString stored(AppearanceChoice::Choice choice)
{
    switch (choice) {
    case AppearanceChoice::Choice::Light:
        return u"light"_s;
    case AppearanceChoice::Choice::Dark:
        return u"dark"_s;
    case AppearanceChoice::Choice::System:
        break;
    }
    return u"system"_s;
}

} // namespace

AppearanceChoice::AppearanceChoice(SettingsStore& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    // Anything else stored, by hand or by a later version, follows the system.
    const QString value = m_settings.value(kAppearance).toString();
    if (value == stored(Choice::Light))
        m_choice = Choice::Light;
    else if (value == stored(Choice::Dark))
        m_choice = Choice::Dark;
}

bool AppearanceChoice::dark() const
{
    return m_choice == Choice::Dark || (m_choice == Choice::System && m_systemDark);
}

bool AppearanceChoice::setChoice(Choice choice)
{
    // Written even when the choice is the current one, so choosing it again retries a failed save.
    const bool kept = m_settings.setValue(kAppearance, stored(choice));
    if (choice != m_choice) {
        change([&] { m_choice = choice; });
        Q_EMIT choiceChanged(choice);
    }
    return kept;
}

void AppearanceChoice::setSystemPrefersDark(bool dark)
{
    // Recorded under a fixed choice too, so going back to System uses the latest preference.
    change([&] { m_systemDark = dark; });
}

// With the desktop dark, going from System to Dark emits nothing here.
void AppearanceChoice::change(const std::function<void()>& apply)
{
    const bool before = this->dark();
    apply();
    if (this->dark() != before)
        Q_EMIT darkChanged(this->dark());
}
