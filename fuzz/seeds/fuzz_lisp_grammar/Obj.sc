/******************************************************************************
 Obj.sc: the root of every class, and collections of objects.
******************************************************************************/
(include "sci.sh")
(script 999)

// Obj: every object answers these. An object made with new is a clone; an
// object written in a script is there for as long as its script is loaded.
(class Obj
	(method (new)
		(return Clone(self))
	)

	(method (init))

	(method (doit))

	// Returns TRUE when the event was used up.
	(method (handleEvent pEvent)
		(return (send pEvent:claimed))
	)

	// Frees a clone; objects written in a script stay.
	(method (dispose)
		DisposeClone(self)
	)
)

// Collection: a list of objects, kept in a kernel list in elements so that
// kernel calls such as Animate can walk it.
(class Collection of Obj
	(properties
		elements 0
		count 0
	)

	(method (init)
		(if (not elements)
			(= elements NewList())
		)
	)

	(method (add pItem)
		(self:init())
		(if (not FindKey(elements pItem))
			AddToEnd(elements NewNode(pItem pItem))
			(++ count)
		)
		(return self)
	)

	(method (delete pItem)
		(if ((elements) and DeleteKey(elements pItem))
			(-- count)
		)
		(return self)
	)

	(method (contains pItem)
		(if (not elements)
			(return FALSE)
		)
		(return FindKey(elements pItem))
	)

	// Gives the event to each element until one uses it up.
	(method (handleEvent pEvent)
		(var node, nextNode, item)
		(if (not elements)
			(return FALSE)
		)
		(= node FirstNode(elements))
		(while ((node) and (not (send pEvent:claimed)))
			// Take the next node first: the element may leave the list.
			(= nextNode NextNode(node))
			(= item NodeValue(node))
			(send item:handleEvent(pEvent))
			(= node nextNode)
		)
		(return (send pEvent:claimed))
	)

	// Takes every element out of the list without disposing of it.
	(method (release)
		(var node, nextNode)
		(if (not elements)
			(return)
		)
		(= node FirstNode(elements))
		(while (node)
			(= nextNode NextNode(node))
			DeleteKey(elements NodeValue(node))
			(= node nextNode)
		)
		(= count 0)
	)
)
