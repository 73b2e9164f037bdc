#pragma once

#include "core/cloud/CloudReplies.h"

#include <QTextEdit>

// One document, read-only. Everything from the server is inserted as plain text.
class DocDetailView : public QTextEdit {
    Q_OBJECT

public:
    explicit DocDetailView(const DocEntry& doc, QWidget* parent = nullptr);
};
