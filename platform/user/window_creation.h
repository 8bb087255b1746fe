// What the layer's teardown needs of window creation.
#pragma once

namespace ppc::user {

// Forgets the main window and any creation in progress.
void resetCreation();

}  // namespace ppc::user
