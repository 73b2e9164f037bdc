#pragma once

#include <QObject>

#include <functional>

class SettingsStore;

// Light or dark: what the user chose in 设置 ("lm.appearance": "system", "light" or "dark"),
// and, while the choice is to follow the system, what the desktop prefers.
class AppearanceChoice : public QObject {
    Q_OBJECT
    Q_PROPERTY(Choice choice READ choice NOTIFY choiceChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    enum class Choice { System, Light, Dark };
    Q_ENUM(Choice)
    static inline const QString kAppearance = QStringLiteral("lm.appearance");

    explicit AppearanceChoice(SettingsStore& settings, QObject* parent = nullptr);

    Choice choice() const { return m_choice; }
    bool dark() const;

    // Takes effect at once; false when it could not be kept for the next start.
    bool setChoice(Choice choice);
    void setSystemPrefersDark(bool dark);

Q_SIGNALS:
    void choiceChanged(AppearanceChoice::Choice choice);
    void darkChanged(bool dark);

private:
    void change(const std::function<void()>& apply);

    SettingsStore& m_settings;
    Choice m_choice = Choice::System;
    bool m_systemDark = false;
};
