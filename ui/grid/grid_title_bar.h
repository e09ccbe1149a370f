#pragma once

#include <QFrame>
#include <QString>

namespace pelvo::ui {

class ClickableLabel;

// The white strip above a list with its bold title and, at the right, the "Excel'e Aktar"
// link that exports the list.
class GridTitleBar : public QFrame {
    Q_OBJECT
public:
    GridTitleBar(const QString &title, const QString &linkName, QWidget *parent = nullptr);

    ClickableLabel *exportLink() const { return m_link; }

private:
    ClickableLabel *m_link;
};

} // namespace pelvo::ui
