// BorderCollisionHandler: every step of a solid contact raises OnBorderCollision.
#include "ball/BorderCollisionHandler.h"

void BorderCollisionHandler::OnCollisionEnter2D(const Collision2D&) {
    OnBorderCollision.Raise();
}
void BorderCollisionHandler::OnCollisionStay2D(const Collision2D&) {
    OnBorderCollision.Raise();
}
