/******************************************************************************
 Inv.sc: the things the ego can carry.
******************************************************************************/
(include "sci.sh")
(script 989)
(use "Obj")
(use "Print")

// InvItem: one thing; owner is the room number it lies in, or EGO_OWNS once
// the ego has it.
(define EGO_OWNS -1)

(class InvItem of Obj
	(properties
		owner 0
		description 0
	)

	(method (ownedBy pOwner)
		(return (== owner pOwner))
	)

	(method (moveTo pOwner)
		(= owner pOwner)
	)

	(method (show)
		(if (description)
			Print(description)
		)
	)
)

// Inventory: every InvItem of the game.
(class Inventory of Collection
	// Tells what the ego carries.
	(method (showEgoItems)
		(var node, item, carried)
		(= carried 0)
		(if (elements)
			(= node FirstNode(elements))
			(while (node)
				(= item NodeValue(node))
				(if ((send item:ownedBy(EGO_OWNS)))
					(send item:show())
					(++ carried)
				)
				(= node NextNode(node))
			)
		)
		(if (not carried)
			Print("You carry nothing.")
		)
	)
)
