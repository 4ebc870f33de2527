#include "forms/PictureButton.h"

#include "forms/Forms.h"
#include "forms/Icons.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <optional>

namespace {

// Everything the style draws a tool button from; while it stays the same, so does the picture.
struct ButtonLook {
    QStyle::State state;
    QSize size;
    qreal pixelRatio = 1;
    qint64 paletteKey = 0;
    qint64 iconKey = 0;
    QSize iconSize;
    QString text;
    QFont font;
    const QStyle* style = nullptr;

    bool operator==(const ButtonLook&) const = default;
};

// A tool button that keeps the picture the style last drew for it, on a clear background so
// that the window still shows through. A resized window repaints every button, and drawing
// one from the style costs several times more than copying its picture.
class PictureButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const ButtonLook look{option.state, option.rect.size(), devicePixelRatioF(),
                              option.palette.cacheKey(), option.icon.cacheKey(), option.iconSize,
                              option.text, option.font, style()};
        if (m_look != look) {
            m_picture = drawnPicture(option, look.pixelRatio);
            m_look = look;
        }
        QPainter(this).drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap drawnPicture(const QStyleOptionToolButton& option, qreal pixelRatio) {
        QPixmap picture(option.rect.size() * pixelRatio);
        picture.setDevicePixelRatio(pixelRatio);
        picture.fill(Qt::transparent);
        QStylePainter painter(&picture, this);
        // What a painter on the button itself would start with.
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        return picture;
    }

    std::optional<ButtonLook> m_look;
    QPixmap m_picture;
};

}  // namespace

QAbstractButton* MakePictureButton(QWidget* parent, const QString& name, const QString& iconPath,
                                   const QString& toolTip, double leftTwips, double topTwips,
                                   double sizeTwips) {
    auto* button = new PictureButton(parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(true);
    button->setIcon(Forms::IconOf(iconPath));
    Forms::PlaceTwips(button, leftTwips, topTwips, sizeTwips, sizeTwips);
    const int iconSide = qMax(1, button->width() - 6);
    button->setIconSize(QSize(iconSide, iconSide));
    return button;
}
