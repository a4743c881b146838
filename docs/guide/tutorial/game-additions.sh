
// The tutorial's additions.
(define VIEW_DOOR 1)       // the garden door: cel 0 shut, cel 1 open
(define ITEMS_SCRIPT 10)   // Items.sc, the things the ego can pick up
(define PEBBLE 0)          // the pebble: export 0 of Items.sc
(define EGO_HAS -1)        // an item's owner once the ego carries it
