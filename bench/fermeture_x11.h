// Ce que font les deux sondes comme le ferait un gestionnaire de fenêtres.
#pragma once

#include <X11/Xlib.h>

// Demande à « fenetre » de se fermer (WM_DELETE_WINDOW), comme sa case de fermeture.
inline void DemanderLaFermeture(Display* ecran, Window fenetre)
{
    XEvent evenement{};
    evenement.xclient.type = ClientMessage;
    evenement.xclient.window = fenetre;
    evenement.xclient.message_type = XInternAtom(ecran, "WM_PROTOCOLS", False);
    evenement.xclient.format = 32;
    evenement.xclient.data.l[0] = static_cast<long>(XInternAtom(ecran, "WM_DELETE_WINDOW", False));
    evenement.xclient.data.l[1] = CurrentTime;
    XSendEvent(ecran, fenetre, False, NoEventMask, &evenement);
    XFlush(ecran);
}
