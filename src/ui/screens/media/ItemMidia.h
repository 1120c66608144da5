#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class TVXImage;

namespace midia {

// One thumbnail of a media strip: an item's picture; a tap raises OnItemClick.
class TRefItem : public QWidget {
    Q_OBJECT
public:
    explicit TRefItem(QWidget* parent = nullptr);
    TVXImage* Image;
    QString Ref;      // the item's description
    int ID = 0;       // its `codigo`
    QString Extensao; // a video's extension, with the dot
    QString Tipo;     // "I" picture, "V" video, "3" 360-degree view
    std::function<void(TRefItem* Sender)> OnItemClick;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace midia
