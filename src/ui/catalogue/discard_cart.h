#pragma once
// The cart discarded on the user's word (emptied, its last article taken
// out, another customer's cart wanted): when the cart is an order whose
// sending never finished, the user is asked whether that order goes too,
// since it would otherwise come back into the cart.
class OrderBook;
class Panels;

// True when the cart is gone; false when the user keeps it or it could not
// be written (the user is told).
bool DiscardCart(OrderBook& ordini, bool multiOrder, Panels& panels);
