/*
 * Paints the chevron icon as a two-pixel black polyline on a transparent pixmap.
 */
#include "controls/ButtonIcons.h"

#include <QPainter>
#include <QPixmap>

QIcon ButtonIcons::chevron(bool up)
{
    QPixmap pm(11, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // Up puts the tip at y 2 above ends at y 8; down swaps them.
    const double tip = up ? 2.0 : 8.0;
    const double base = up ? 8.0 : 2.0;
    p.drawPolyline(QPolygonF({QPointF(0.5, base), QPointF(5.5, tip), QPointF(10.5, base)}));
    return QIcon(pm);
}
