#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class TVXImageList;

// A check box drawn with two pictures of an image list.
class TVXCheckImage : public QWidget {
    Q_OBJECT
public:
    using TVXCheckEvent =
        std::function<void(TVXCheckImage* Sender, bool oldValue, bool newValue, bool& canCheck)>;

    explicit TVXCheckImage(QWidget* parent = nullptr);

    bool Checked() const { return FChecked; }
    // Shows the matching picture and raises OnChange when the value changes.
    void setChecked(bool valor);
    bool ReadOnly = false;
    QPointer<TVXImageList> ImageList;
    QString StateChecked = QStringLiteral("checked");
    QString StateUnchecked = QStringLiteral("unchecked");

    TVXCheckEvent OnCheck;
    std::function<void(TVXCheckImage* Sender)> OnChange;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool FChecked = false;
    bool FPressionado = false;
};
