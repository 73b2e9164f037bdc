#pragma once

#include "gui/kit/SheetDialog.h"

// A sheet with the three steps from a theme here to the companion app.
class PushGuideView : public SheetDialog {
    Q_OBJECT

public:
    explicit PushGuideView(QWidget* parent);

    // The steps alone, for a page of their own.
    static QWidget* steps(QWidget* parent = nullptr);
};
