#pragma once

#include <QWidget>

// Stands in for a screen that is not built yet.
class PlaceholderView : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderView(const QString& title, QWidget* parent = nullptr);
};
