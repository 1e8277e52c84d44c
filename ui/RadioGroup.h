#pragma once
// A captionless group of radio buttons in one column; ItemIndex -1 means
// none selected.

#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(QWidget* parent, const QStringList& items);

    int ItemIndex() const;
    void SetItemIndex(int index);
    const QList<QRadioButton*>& Buttons() const { return buttons_; }

private:
    QList<QRadioButton*> buttons_;
};
