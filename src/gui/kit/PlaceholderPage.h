#pragma once

#include <QStringView>
#include <QWidget>

// What stands beside a list while nothing of it is open: a large faint symbol over a line of text.
QWidget* placeholderPage(QStringView symbol, const QString& text, QWidget* parent = nullptr);
