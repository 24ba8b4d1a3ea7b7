// The order-information page. (Placeholder until the real page is written: shows nothing.)
#include "screens/order_info.hpp"

namespace oq::game {

void order_info_screen(Game&, bool) {}

}  // namespace oq::game
